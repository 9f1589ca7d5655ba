# Run at build time (cmake -P): writes ${SAIDA}, a header with one digest of the C++ sources that build the
# tests' model databases and the demo installation (the schema runner, the script parser, the demo). The
# tests name their cached models by it, with the scripts themselves, so that a change to any of these
# sources builds new models. The header is rewritten only when the digest changes.
file(GLOB fontes RELATIVE "${FONTE}" "${FONTE}/demo/*.cpp" "${FONTE}/demo/*.h"
     "${FONTE}/src/data/esquema.*" "${FONTE}/src/data/fb.*")
list(SORT fontes)
set(lista "")
foreach(f IN LISTS fontes)
  file(SHA1 "${FONTE}/${f}" h)
  string(APPEND lista "${f} ${h}\n")
endforeach()
string(SHA1 digest "${lista}")
file(CONFIGURE OUTPUT "${SAIDA}" CONTENT "#define SICOM_IMPRESSAO_FONTES \"${digest}\"\n" @ONLY)
