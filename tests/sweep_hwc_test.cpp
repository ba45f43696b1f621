/*
 * Runs both Sweep tests on each hwc record; the Hwc prefix keeps their names apart from other
 * families'.
 */
#include "sweep_test.h"

namespace {
using HwcTypes = graphics_support::GTestTypes<graphics_catalog::FamilyRecords<graphics_catalog::Family::hwc>>::type;
INSTANTIATE_TYPED_TEST_SUITE_P(Hwc, Sweep, HwcTypes, graphics_support::RecordTypeName);
}  // namespace
