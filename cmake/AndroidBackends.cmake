include_guard(GLOBAL)
# The engine's Android backends (engine/base/android/, engine/platform/android/, with
# engine/app/android/'s check of the key codes the surface loop takes) against the
# platform's own C headers, from Debian's android-platform-frameworks-native-headers and
# android-liblog-dev (in /usr/include/android). A build for Android (the NDK's toolchain
# file sets ANDROID) compiles them into the engine and links liblog and libandroid; any
# other build can only compile them, since neither library exists for it:
# -DJUBILORA_ANDROID_BACKENDS=ON does that, with warnings as errors (scripts/test-arm64).
option(JUBILORA_ANDROID_BACKENDS "Compile the engine's Android backends against the platform's headers (not linked)" OFF)
set(JUBILORA_ANDROID_BACKEND_SOURCES
    ${PROJECT_SOURCE_DIR}/engine/app/android/AndroidKeyCodes.cpp
    ${PROJECT_SOURCE_DIR}/engine/base/android/AndroidLogOutput.cpp
    ${PROJECT_SOURCE_DIR}/engine/platform/android/AndroidAssetSource.cpp)
# The headers serve every CPU: the cross build looks for them outside its target's root.
find_path(JUBILORA_ANDROID_HEADERS android/asset_manager.h PATHS /usr/include/android
    NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)

if(JUBILORA_ANDROID_BACKENDS AND NOT ANDROID)
    if(NOT JUBILORA_ANDROID_HEADERS)
        message(FATAL_ERROR "JUBILORA_ANDROID_BACKENDS needs the Android C headers: apt-get install "
            "android-platform-frameworks-native-headers android-liblog-dev")
    endif()
    add_library(engine_android_backends OBJECT ${JUBILORA_ANDROID_BACKEND_SOURCES})
    target_include_directories(engine_android_backends PRIVATE ${JUBILORA_ANDROID_HEADERS})
    # jni.h for asset_manager_jni.h comes from the JDK, as for the rest of the engine.
    target_link_libraries(engine_android_backends PRIVATE engine_base engine_platform engine_jni engine_app)
    target_compile_options(engine_android_backends PRIVATE -Wall -Wextra -Werror)
endif()
