// libFuzzer target: the reader "ini" (tests/fuzz/leitores.h).
#include "leitores.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho) {
    leitores::ini(QByteArray(reinterpret_cast<const char *>(dados), qsizetype(tamanho)));
    return 0;
}
