#pragma once

// References to the module's start-up objects, set by the life cycle and
// read by the windows that use them (the report forms call the fifth-
// generation search dialog through F_PesquisaGlobal5). Each is null outside
// the objects' lifetime.
namespace korva {

class TF_PesquisaGlobal5;
class TF_PesquisaGlobal2;
class TF_PesquisaGlobal;
class TF_Erro;

extern TF_PesquisaGlobal5 *F_PesquisaGlobal5;
extern TF_PesquisaGlobal2 *F_PesquisaGlobal2;
extern TF_PesquisaGlobal *F_PesquisaGlobal;
extern TF_Erro *F_Erro;

} // namespace korva
