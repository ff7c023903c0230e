# jubilora_data_format_sources(<repository root> <out variable>)
# The game's data formats (JSON, the coder and the keyed archive, RC4, Base64, dates), the
# sources of src/formats. The game library, the benchmarks and the fuzz targets compile the
# same list.
function(jubilora_data_format_sources root out)
    file(GLOB sources CONFIGURE_DEPENDS ${root}/src/formats/*.cpp)
    set(${out} ${sources} PARENT_SCOPE)
endfunction()
