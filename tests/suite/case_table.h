#ifndef LAUNCHER_TEST_CASE_TABLE_H
#define LAUNCHER_TEST_CASE_TABLE_H

// A table of cases for a parameterized test: rows of a struct CASE, whose
// member label names each row, in the test's name and in GoogleTest's
// messages. CASE_TABLE(TEST, CASE), beside CASE, makes TEST, the fixture of
// TEST_P for the rows, and has GoogleTest print a row as its label;
// case_label<CASE> names each row of INSTANTIATE_TEST_SUITE_P.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#define CASE_TABLE(TEST, CASE)                                                                     \
    std::ostream &operator<<(std::ostream &out, const CASE &c)                                     \
    {                                                                                              \
        return out << c.label;                                                                     \
    }                                                                                              \
    using TEST = testing::TestWithParam<CASE>

template <typename Case> std::string case_label(const testing::TestParamInfo<Case> &info)
{
    return info.param.label;
}

#endif
