# qarvel_embed_text(<output.cpp> <namespace> <function> <files...>)
# Writes a source file defining `QString <namespace>::<function>()` that returns the files'
# contents joined in the given order. The build re-runs when a file changes.
function(qarvel_embed_text OUTPUT NAMESPACE FUNCTION)
    set(body "")
    foreach(file IN LISTS ARGN)
        file(READ "${file}" text)
        string(APPEND body "${text}\n")
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${file}")
    endforeach()
    # Raw string literals are limited in length by some compilers: split into chunks.
    string(LENGTH "${body}" total)
    set(chunks "")
    set(offset 0)
    while(offset LESS total)
        string(SUBSTRING "${body}" ${offset} 8000 piece)
        string(APPEND chunks "    R\"QARVEL_EMBED(${piece})QARVEL_EMBED\"\n")
        math(EXPR offset "${offset} + 8000")
    endwhile()
    if(chunks STREQUAL "")
        set(chunks "    \"\"\n")
    endif()
    file(WRITE "${OUTPUT}.tmp"
"// Generated from text files; do not edit.
#include <QString>

namespace ${NAMESPACE} {

QString ${FUNCTION}() {
    static const char text[] =
${chunks}    ;
    return QString::fromUtf8(text, sizeof text - 1);
}

} // namespace ${NAMESPACE}
")
    # Rewrites the output only when it changed, so unchanged text triggers no rebuild.
    configure_file("${OUTPUT}.tmp" "${OUTPUT}" COPYONLY)
endfunction()
