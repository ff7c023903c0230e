# Cross build for ARM64 Linux with Debian's aarch64 cross compilers and the arm64
# packages of the same release installed beside the native ones (multiarch): headers
# are shared in /usr/include, libraries and .pc files live under aarch64-linux-gnu/.
#   cmake -S . -B build-arm64 -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/aarch64-linux-gnu.cmake \
#         -DJUBILORA_ASSETGEN=build/tools/assetgen/assetgen
# CTest then runs every test program through qemu-user. Plain qemu-aarch64 finds the
# arm64 loader and libraries where multiarch put them; giving it -L /usr/aarch64-linux-gnu
# mixes the cross toolchain's loader with the multiarch libc and hangs threaded programs.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

find_program(JUBILORA_QEMU_AARCH64 qemu-aarch64 PATHS /usr/bin NO_CMAKE_FIND_ROOT_PATH)
if(JUBILORA_QEMU_AARCH64)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${JUBILORA_QEMU_AARCH64})
endif()

# pkg-config must see only the arm64 .pc files, never the host's.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")

# javac and jar are the host's: class files are the same on every CPU. The JDK's headers
# and the JVM that loads the library in the bridge test are the arm64 JDK's
# (openjdk-17-jdk-headless:arm64, installed beside the host's).
find_program(Java_JAVAC_EXECUTABLE javac)
find_program(Java_JAVA_EXECUTABLE java)
find_program(Java_JAR_EXECUTABLE jar)
if(NOT DEFINED JAVA_HOME AND EXISTS /usr/lib/jvm/java-17-openjdk-arm64)
    set(JAVA_HOME /usr/lib/jvm/java-17-openjdk-arm64)
endif()
