# The numeric core for 32-bit x86 (i386) on an x86-64 Debian, with the host's
# gcc -m32 and the :i386 packages of MPFR, GMP and GoogleTest (multiarch).
# GMP's limbs have 32 bits there, as on wasm32 and 32-bit ARM, while long
# double is still the x87 format: the one place where the software Extended
# on 32-bit limbs can be compared with the x87 unit bit for bit
# (docs/extended.md). The programs run natively, no emulator.
#
#   dpkg --add-architecture i386 && apt-get update
#   apt-get install g++-12-multilib linux-libc-dev:i386 \
#       libmpfr-dev:i386 libgmp-dev:i386 libgtest-dev:i386
#   cmake -S . -B build-i386 -DCMAKE_TOOLCHAIN_FILE=cmake/i386-linux-gnu.cmake \
#       -DBORVIK_SOFT_EXTENDED=ON -DBORVIK_CORE_ONLY=ON -DBUILD_TESTING=ON
#
# g++-12-multilib and linux-libc-dev:i386 rather than g++-multilib, which
# Debian 12 will not install beside the arm64 cross compiler.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_LIBRARY_ARCHITECTURE i386-linux-gnu)

set(CMAKE_C_COMPILER gcc)
set(CMAKE_CXX_COMPILER g++)
set(CMAKE_C_FLAGS_INIT -m32)
set(CMAKE_CXX_FLAGS_INIT -m32)

# Multiarch: the i386 libraries and their CMake packages.
set(CMAKE_PREFIX_PATH /usr/lib/i386-linux-gnu/cmake)
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/i386-linux-gnu/pkgconfig:/usr/share/pkgconfig)
