#pragma once
// The thirteen result texts of the statistics command on the start-up sample
// 6 12 7 4 5 10 6 2 4 5 3 with the percentage 60, in the order of the result
// fields: what the model's tests and the window's tests both expect.

#include <array>
#include <string_view>

inline constexpr std::array<std::string_view, 13> StartUpResultTexts{"2",
                                                                     "12",
                                                                     "10",
                                                                     "4",
                                                                     "5",
                                                                     "5,81818181818182",
                                                                     "8,76363636363636",
                                                                     "2,9603439603594",
                                                                     "6",
                                                                     "4",
                                                                     "7",
                                                                     "3",
                                                                     "[-0,5 ; 11,5]"};
