# Cross build for 32-bit Arm (hard-float EABI) with Debian's cross compiler;
# the built programs run under qemu's user-mode emulator.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)

set(VANTOREL_ARM_TRIPLE arm-linux-gnueabihf)
set(CMAKE_C_COMPILER ${VANTOREL_ARM_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${VANTOREL_ARM_TRIPLE}-g++)

# Debian's multiarch layout keeps Arm libraries and their package files under
# lib/arm-linux-gnueabihf, so fixing the architecture is enough to keep the
# host's libraries out, while architecture-independent (header-only) packages
# stay visible.
set(CMAKE_LIBRARY_ARCHITECTURE ${VANTOREL_ARM_TRIPLE})

find_program(VANTOREL_QEMU_ARM qemu-arm REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${VANTOREL_QEMU_ARM} -L /usr/${VANTOREL_ARM_TRIPLE})

# GCC notes on Arm that passing 64-bit elements changed ABI in GCC 7.1; all
# of our code is built with one compiler, so the note tells us nothing.
set(CMAKE_CXX_FLAGS_INIT "-Wno-psabi")
