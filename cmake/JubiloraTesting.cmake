# jubilora_test(NAME <name> LIBS <libs...> [SOURCES <files...>])
# One GoogleTest executable per area: by default every *_test.cpp of the calling folder.
include(GoogleTest)
find_package(GTest REQUIRED)

function(jubilora_test)
    cmake_parse_arguments(TEST "" "NAME" "LIBS;SOURCES" ${ARGN})
    if(NOT TEST_SOURCES)
        file(GLOB TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
    endif()
    if("jubilora_core" IN_LIST TEST_LIBS)
        list(APPEND TEST_SOURCES ${PROJECT_SOURCE_DIR}/tests/support/AppCallbacksInstaller.cpp)
    endif()
    add_executable(test_${TEST_NAME} ${TEST_SOURCES})
    target_link_libraries(test_${TEST_NAME} PRIVATE ${TEST_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
    target_include_directories(test_${TEST_NAME} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    gtest_discover_tests(test_${TEST_NAME} DISCOVERY_MODE PRE_TEST
        WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR} DISCOVERY_TIMEOUT 30)
endfunction()
