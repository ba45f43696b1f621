// DolbyFaceBeautyData: a frame's face-beauty data, as arrays of the four face element records.
#pragma once

#include <aidl/vendor/vantorel/hardware/graphics/Record.h>
#include <aidl/vendor/vantorel/hardware/graphics/DolbyFaceContour.h>
#include <aidl/vendor/vantorel/hardware/graphics/DolbyFaceDetection.h>
#include <aidl/vendor/vantorel/hardware/graphics/DolbyFacialAttribute.h>
#include <aidl/vendor/vantorel/hardware/graphics/DolbySkinColorInfo.h>

#include <array>
#include <cstdint>

namespace aidl::vendor::vantorel::hardware::graphics {

// The element records are held by value, so their full definitions must be included above.
struct VANTOREL_GRAPHICS_EXPORT DolbyFaceBeautyData {
    int8_t value1 = 0;
    // The record arrays need no braces to start zeroed where the element type, such as
    // DolbyFaceContour, gives its own members initial values.
    std::array<DolbyFaceDetection, 15> faceDetections;
    std::array<DolbyFaceContour, 5> faceContours;
    std::array<DolbyFacialAttribute, 5> facialAttributes;
    std::array<DolbySkinColorInfo, 2> skinColorInfos;

    VANTOREL_GRAPHICS_RECORD_MEMBERS;
};

// The walk enters all 27 element records (15, 5, 5 and 2) whatever value1 holds, so elements left
// at their defaults take part in comparison and hashing too.
VANTOREL_GRAPHICS_FIELD_LIST(DolbyFaceBeautyData,
        VANTOREL_GRAPHICS_FIELD(value1),
        VANTOREL_GRAPHICS_FIELD(faceDetections),
        VANTOREL_GRAPHICS_FIELD(faceContours),
        VANTOREL_GRAPHICS_FIELD(facialAttributes),
        VANTOREL_GRAPHICS_FIELD(skinColorInfos))

}  // namespace aidl::vendor::vantorel::hardware::graphics
