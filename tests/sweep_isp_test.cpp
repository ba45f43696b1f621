#include "sweep_test.h"

namespace {
using IspTypes = graphics_support::GTestTypes<graphics_support::IspRecords>::type;
INSTANTIATE_TYPED_TEST_SUITE_P(Isp, Sweep, IspTypes, graphics_support::RecordTypeName);
}  // namespace
