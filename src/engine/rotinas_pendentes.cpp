/*
 * Each of TdmGera2017's file routines that has no body yet gets a one-line definition here. The
 * definition hands its file's name to rotinaPendente. This lets a run call every routine of a kind
 * in turn, whether or not that routine writes data. Nothing else is shared between these
 * definitions, and they can be called in any order.
 */
#include "engine/gerador.h"

// File routines not built yet. Each only advances the files bar when its item is checked, so that a run
// of a kind reports its progress truthfully. A routine that gets built loses its line here.

void TdmGera2017::geraPESSOA() { rotinaPendente("PESSOA"); }
// Each routine passes the text of its own name suffix, so the routine and what rotinaPendente
// receives name the same file. When renaming a routine, change both, or the two will disagree.
void TdmGera2017::geraCONSOR() { rotinaPendente("CONSOR"); }
void TdmGera2017::geraPAREC() { rotinaPendente("PAREC"); }
void TdmGera2017::geraREC() { rotinaPendente("REC"); }
void TdmGera2017::geraARC() { rotinaPendente("ARC"); }
void TdmGera2017::geraLAO() { rotinaPendente("LAO"); }
void TdmGera2017::geraAOC() { rotinaPendente("AOC"); }
void TdmGera2017::geraREGLIC() { rotinaPendente("REGLIC"); }
void TdmGera2017::geraABERLIC() { rotinaPendente("ABERLIC"); }
void TdmGera2017::geraRESPLIC() { rotinaPendente("RESPLIC"); }
void TdmGera2017::geraHABLIC() { rotinaPendente("HABLIC"); }
void TdmGera2017::geraJULGLIC() { rotinaPendente("JULGLIC"); }
void TdmGera2017::geraHOMOLIC() { rotinaPendente("HOMOLIC"); }
void TdmGera2017::geraPARELIC() { rotinaPendente("PARELIC"); }
void TdmGera2017::geraREGADESAO() { rotinaPendente("REGADESAO"); }
void TdmGera2017::geraDISPENSA() { rotinaPendente("DISPENSA"); }
void TdmGera2017::geraCONTRATOS() { rotinaPendente("CONTRATOS"); }
void TdmGera2017::geraCONV() { rotinaPendente("CONV"); }
void TdmGera2017::geraCTB() { rotinaPendente("CTB"); }
void TdmGera2017::geraCAIXA() { rotinaPendente("CAIXA"); }
void TdmGera2017::geraRSP() { rotinaPendente("RSP"); }
void TdmGera2017::geraEXT() { rotinaPendente("EXT"); }
void TdmGera2017::geraAEX() { rotinaPendente("AEX"); }
void TdmGera2017::geraNTF() { rotinaPendente("NTF"); }
void TdmGera2017::geraCVC() { rotinaPendente("CVC"); }
void TdmGera2017::geraDDC() { rotinaPendente("DDC"); }
void TdmGera2017::geraPARPPS() { rotinaPendente("PARPPS"); }
void TdmGera2017::geraDCLRF() { rotinaPendente("DCLRF"); }
void TdmGera2017::geraCRONEM() { rotinaPendente("CRONEM"); }
void TdmGera2017::geraMETAREAL() { rotinaPendente("METAREAL"); }
void TdmGera2017::geraITEM() { rotinaPendente("ITEM"); }
void TdmGera2017::geraBALANCETE() { rotinaPendente("BALANCETE"); }
void TdmGera2017::geraBO() { rotinaPendente("BO"); }
void TdmGera2017::geraBF() { rotinaPendente("BF"); }
void TdmGera2017::geraBP() { rotinaPendente("BP"); }
void TdmGera2017::geraDVP() { rotinaPendente("DVP"); }
void TdmGera2017::geraDFC() { rotinaPendente("DFC"); }
