// Written from records/registry.def by cmake/WriteRegistryFiles.cmake. Edit the registry, then run it.
// Every record of the package, in registry order, as X(Name).
#pragma once

#define VANTOREL_GRAPHICS_RECORDS(X) \
    X(CropRect) \
    X(DataspaceInfo) \
    X(FbtCacheInfo) \
    X(FrameNumberInfo) \
    X(PqQpSumInfo) \
    X(BasicBufferInfo) \
    X(SfInfo) \
    X(AiPqInfo) \
    X(NnModelInfo) \
    X(HwcInfoV1) \
    X(CustomizedVideoData) \
    X(SmvrInfo) \
    X(TimestampInfo) \
    X(DolbyFaceDetection) \
    X(DolbyFaceContour) \
    X(DolbyFacialAttribute) \
    X(DolbySkinColorInfo) \
    X(DolbyFaceBeautyData) \
    X(IspStatisticsBasicInfo) \
    X(IspStatistics) \
    X(IspStatistics1024Bin) \
    X(IspStatistics128Bin) \
    X(IspStatistics1024BinBatch2) \
    X(IspStatistics1024BinBatch4) \
    X(IspStatistics128BinBatch2) \
    X(IspStatistics128BinBatch4) \
    X(IspStatisticsBatch)
