/*
 * Runs the typed sweep tests once for each record type of the video family.
 */
#include "sweep_test.h"

namespace {
using VideoTypes = graphics_support::GTestTypes<graphics_catalog::FamilyRecords<graphics_catalog::Family::video>>::type;
INSTANTIATE_TYPED_TEST_SUITE_P(Video, Sweep, VideoTypes, graphics_support::RecordTypeName);
}  // namespace
