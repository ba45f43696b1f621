// HwcInfoV1: everything HWC reports of a frame, as seven contained records.
#pragma once

#include <aidl/vendor/vantorel/hardware/graphics/Record.h>
#include <aidl/vendor/vantorel/hardware/graphics/AiPqInfo.h>
#include <aidl/vendor/vantorel/hardware/graphics/BasicBufferInfo.h>
#include <aidl/vendor/vantorel/hardware/graphics/FbtCacheInfo.h>
#include <aidl/vendor/vantorel/hardware/graphics/FrameNumberInfo.h>
#include <aidl/vendor/vantorel/hardware/graphics/NnModelInfo.h>
#include <aidl/vendor/vantorel/hardware/graphics/PqQpSumInfo.h>
#include <aidl/vendor/vantorel/hardware/graphics/SfInfo.h>

#include <cstdint>

namespace aidl::vendor::vantorel::hardware::graphics {

// Groups the seven parts by value, so one HwcInfoV1 owns all of its data. Printing, comparison and
// hashing run over the field list below and go down into each part before the next, so a
// difference inside basicBufferInfo settles < before sfInfo is looked at.
struct VANTOREL_GRAPHICS_EXPORT HwcInfoV1 {
    BasicBufferInfo basicBufferInfo;
    SfInfo sfInfo;
    FrameNumberInfo frameNumberInfo;
    FbtCacheInfo fbtCacheInfo;
    AiPqInfo aiPqInfo;
    NnModelInfo nnModelInfo;
    PqQpSumInfo pqQpSumInfo;

    VANTOREL_GRAPHICS_RECORD_MEMBERS;
};

// Entry order is wire order: moving an entry changes the parcel layout and the order < gives.
VANTOREL_GRAPHICS_FIELD_LIST(HwcInfoV1,
        VANTOREL_GRAPHICS_FIELD(basicBufferInfo),
        VANTOREL_GRAPHICS_FIELD(sfInfo),
        VANTOREL_GRAPHICS_FIELD(frameNumberInfo),
        VANTOREL_GRAPHICS_FIELD(fbtCacheInfo),
        VANTOREL_GRAPHICS_FIELD(aiPqInfo),
        VANTOREL_GRAPHICS_FIELD(nnModelInfo),
        VANTOREL_GRAPHICS_FIELD(pqQpSumInfo))

}  // namespace aidl::vendor::vantorel::hardware::graphics
