# Which type the program's extended real is (statistics/Extended.h):
#
#   BORVIK_SOFT_EXTENDED=OFF  long double, where it is the x87 80-bit format
#                             (x86-64, MinGW-w64): the x87 unit computes;
#   BORVIK_SOFT_EXTENDED=ON   SoftExtended, the same format in software
#                             through GNU MPFR (libmpfr-dev).
#
# The default is ON exactly where long double is not the x87 format (ARM64:
# binary128 on Linux), so every target builds with the right type; ON on
# x86-64 builds the software type there too, for the tests that compare the
# two. BORVIK_LONG_DOUBLE_IS_X87 tells the tests whether the hardware type is
# there to compare with.
include(CheckCXXSourceCompiles)
check_cxx_source_compiles([[
#include <limits>
static_assert(std::numeric_limits<long double>::digits == 64 &&
              std::numeric_limits<long double>::max_exponent == 16384 &&
              std::numeric_limits<long double>::min_exponent == -16381);
int main() { return 0; }
]] BORVIK_LONG_DOUBLE_IS_X87)
if(BORVIK_LONG_DOUBLE_IS_X87)
  set(borvik_soft_default OFF)
else()
  set(borvik_soft_default ON)
endif()
option(BORVIK_SOFT_EXTENDED "Extended in software through GNU MPFR instead of the x87 long double"
       ${borvik_soft_default})

# GNU MPFR and GMP under it, on every target: the number text reads decimals
# and scales values exactly through them (input/UZahlText.cpp and
# input/UZahlFormat.cpp), and the
# software type computes with them.
find_path(BORVIK_MPFR_INCLUDE_DIR mpfr.h)
find_library(BORVIK_MPFR_LIBRARY mpfr)
find_library(BORVIK_GMP_LIBRARY gmp)
if(NOT (BORVIK_MPFR_INCLUDE_DIR AND BORVIK_MPFR_LIBRARY AND BORVIK_GMP_LIBRARY))
  message(FATAL_ERROR "GNU MPFR and GMP are needed (Debian: libmpfr-dev)")
endif()
