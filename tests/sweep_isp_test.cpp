/*
 * Runs both Sweep tests on each isp record, taking the type list from the catalog.
 */
#include "sweep_test.h"

namespace {
using IspTypes = graphics_support::GTestTypes<graphics_catalog::FamilyRecords<graphics_catalog::Family::isp>>::type;
INSTANTIATE_TYPED_TEST_SUITE_P(Isp, Sweep, IspTypes, graphics_support::RecordTypeName);
}  // namespace
