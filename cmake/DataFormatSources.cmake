# jubilora_data_format_sources(<repository root> <out variable>)
# The game's data formats (JSON, the coder and the keyed archive, RC4, Base64, dates):
# every QV*.cpp of src/data but the server-time helper, which needs the network. The game
# library, the benchmarks and the fuzz targets compile the same list.
function(jubilora_data_format_sources root out)
    file(GLOB sources CONFIGURE_DEPENDS ${root}/src/data/QV*.cpp)
    list(FILTER sources EXCLUDE REGEX "/QVDateKitHelper\\.cpp$")
    set(${out} ${sources} PARENT_SCOPE)
endfunction()
