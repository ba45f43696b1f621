// Every record type of the package by family, as type lists that tests,
// tools, benchmarks and fuzzers iterate.
#pragma once

#include <aidl/vendor/vantorel/hardware/graphics/Graphics.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <utility>

namespace graphics_support {

namespace graphics = aidl::vendor::vantorel::hardware::graphics;

template <typename... Records>
struct TypeList {
    static constexpr size_t size = sizeof...(Records);
};

template <typename... Lists>
struct Concat;
template <typename... A>
struct Concat<TypeList<A...>> {
    using type = TypeList<A...>;
};
template <typename... A, typename... B, typename... Rest>
struct Concat<TypeList<A...>, TypeList<B...>, Rest...> {
    using type = typename Concat<TypeList<A..., B...>, Rest...>::type;
};

using HwcRecords = TypeList<graphics::CropRect, graphics::DataspaceInfo, graphics::FbtCacheInfo,
                            graphics::FrameNumberInfo, graphics::PqQpSumInfo, graphics::BasicBufferInfo,
                            graphics::SfInfo, graphics::AiPqInfo, graphics::NnModelInfo, graphics::HwcInfoV1>;
using VideoRecords = TypeList<graphics::CustomizedVideoData, graphics::SmvrInfo, graphics::TimestampInfo>;
using FaceRecords = TypeList<graphics::DolbyFaceDetection, graphics::DolbyFaceContour, graphics::DolbyFacialAttribute,
                             graphics::DolbySkinColorInfo, graphics::DolbyFaceBeautyData>;
using IspRecords = TypeList<graphics::IspStatisticsBasicInfo, graphics::IspStatistics, graphics::IspStatistics1024Bin,
                            graphics::IspStatistics128Bin, graphics::IspStatistics1024BinBatch2,
                            graphics::IspStatistics1024BinBatch4, graphics::IspStatistics128BinBatch2,
                            graphics::IspStatistics128BinBatch4, graphics::IspStatisticsBatch>;

using AllRecords = Concat<HwcRecords, VideoRecords, FaceRecords, IspRecords>::type;

template <typename Visit, typename... Records>
void visitEach(Visit& visit, const char* family, TypeList<Records...>) {
    (visit(static_cast<Records*>(nullptr), family), ...);
}

// Calls visit(Record*, family name) once per record type, family by family.
template <typename Visit>
void forEachRecordType(Visit&& visit) {
    visitEach(visit, "hwc", HwcRecords{});
    visitEach(visit, "video", VideoRecords{});
    visitEach(visit, "face", FaceRecords{});
    visitEach(visit, "isp", IspRecords{});
}

inline constexpr size_t kRecordTypeCount = AllRecords::size;

template <typename Visit, typename... Records>
void visitAt(size_t index, Visit& visit, TypeList<Records...>) {
    size_t i = 0;
    ((i++ == index ? visit(static_cast<Records*>(nullptr)) : void()), ...);
}

// Calls visit(Record*) for the record type at `index` of AllRecords; an index
// at or beyond kRecordTypeCount visits nothing. Lets fuzzers pick a type from data.
template <typename Visit>
void withRecordType(size_t index, Visit&& visit) {
    visitAt(index, visit, AllRecords{});
}

// A record's type name, the last part of its descriptor: "CropRect".
template <typename Record>
std::string typeName() {
    return std::strrchr(Record::descriptor, '.') + 1;
}

}  // namespace graphics_support
