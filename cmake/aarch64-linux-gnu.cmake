# Cross-compiling for Debian arm64 with Debian's g++-aarch64-linux-gnu. The
# arm64 libraries (Qt, GoogleTest, MPFR) come from the :arm64 packages,
# installed beside the amd64 ones through multiarch; Qt's host tools (moc,
# rcc) are the host's. Tests run under qemu-user (qemu-aarch64) with the
# arm64 libraries found in their multiarch folders.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# Multiarch: the target's libraries are in /usr/lib/aarch64-linux-gnu and its
# CMake packages below it; the headers that differ by architecture in
# /usr/include/aarch64-linux-gnu.
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_PREFIX_PATH /usr/lib/aarch64-linux-gnu/cmake)
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)

# Qt's build tools run on the host.
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)

# The programs run with the loader and the C library of the :arm64 packages
# (multiarch, under /). The cross compiler's own copy in /usr/aarch64-linux-gnu
# is an older point release of glibc: its loader with the multiarch libc.so
# hangs in the first pthread_create, so every Qt program stood still.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64;-L;/)
