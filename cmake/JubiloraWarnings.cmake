# Warnings: -Wall -Wextra for everything built here. With JUBILORA_WARNINGS_AS_ERRORS (on
# in scripts/test and the presets), a warning in the project's own code (engine/, src/,
# host/, tools/) stops the build, so none slips in unnoticed; tests, benchmarks and fuzz
# targets only warn.
add_compile_options(-Wall -Wextra)
option(JUBILORA_WARNINGS_AS_ERRORS "Turn warnings into errors in engine/, src/, host/ and tools/" OFF)

# Adds -Werror to every target defined in directory and the directories below it.
function(jubilora_warnings_as_errors directory)
    get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
            target_compile_options(${target} PRIVATE -Werror)
        endif()
    endforeach()
    get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
    foreach(subdirectory IN LISTS subdirectories)
        jubilora_warnings_as_errors(${subdirectory})
    endforeach()
endfunction()
