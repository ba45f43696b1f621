/*
 * Runs both Sweep tests on each face record, with suites named by record.
 */
#include "sweep_test.h"

namespace {
using FaceTypes = graphics_support::GTestTypes<graphics_catalog::FamilyRecords<graphics_catalog::Family::face>>::type;
INSTANTIATE_TYPED_TEST_SUITE_P(Face, Sweep, FaceTypes, graphics_support::RecordTypeName);
}  // namespace
