#pragma once
// The row name of a GoogleTest case table: each case carries its own
// readable name, e.g. INSTANTIATE_TEST_SUITE_P(..., testing::ValuesIn(cases),
// caseName<FormatCase>).

#include <gtest/gtest.h>

#include <string>

template <class Case> std::string caseName(const testing::TestParamInfo<Case>& info) {
    return info.param.name;
}
