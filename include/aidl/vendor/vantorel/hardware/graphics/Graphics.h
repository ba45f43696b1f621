// Written from records/registry.def by cmake/WriteRegistryFiles.cmake. Edit the registry, then run it.
// Every record of the package, for users who want them all.
#pragma once

#include <aidl/vendor/vantorel/hardware/graphics/AiPqInfo.h>
#include <aidl/vendor/vantorel/hardware/graphics/BasicBufferInfo.h>
#include <aidl/vendor/vantorel/hardware/graphics/CropRect.h>
#include <aidl/vendor/vantorel/hardware/graphics/CustomizedVideoData.h>
#include <aidl/vendor/vantorel/hardware/graphics/DataspaceInfo.h>
#include <aidl/vendor/vantorel/hardware/graphics/DolbyFaceBeautyData.h>
#include <aidl/vendor/vantorel/hardware/graphics/DolbyFaceContour.h>
#include <aidl/vendor/vantorel/hardware/graphics/DolbyFaceDetection.h>
#include <aidl/vendor/vantorel/hardware/graphics/DolbyFacialAttribute.h>
#include <aidl/vendor/vantorel/hardware/graphics/DolbySkinColorInfo.h>
#include <aidl/vendor/vantorel/hardware/graphics/FbtCacheInfo.h>
#include <aidl/vendor/vantorel/hardware/graphics/FrameNumberInfo.h>
#include <aidl/vendor/vantorel/hardware/graphics/HwcInfoV1.h>
#include <aidl/vendor/vantorel/hardware/graphics/IspStatistics.h>
#include <aidl/vendor/vantorel/hardware/graphics/IspStatistics1024Bin.h>
#include <aidl/vendor/vantorel/hardware/graphics/IspStatistics1024BinBatch2.h>
#include <aidl/vendor/vantorel/hardware/graphics/IspStatistics1024BinBatch4.h>
#include <aidl/vendor/vantorel/hardware/graphics/IspStatistics128Bin.h>
#include <aidl/vendor/vantorel/hardware/graphics/IspStatistics128BinBatch2.h>
#include <aidl/vendor/vantorel/hardware/graphics/IspStatistics128BinBatch4.h>
#include <aidl/vendor/vantorel/hardware/graphics/IspStatisticsBasicInfo.h>
#include <aidl/vendor/vantorel/hardware/graphics/IspStatisticsBatch.h>
#include <aidl/vendor/vantorel/hardware/graphics/NnModelInfo.h>
#include <aidl/vendor/vantorel/hardware/graphics/PqQpSumInfo.h>
#include <aidl/vendor/vantorel/hardware/graphics/SfInfo.h>
#include <aidl/vendor/vantorel/hardware/graphics/SmvrInfo.h>
#include <aidl/vendor/vantorel/hardware/graphics/TimestampInfo.h>
