#include "inputs.h"

namespace qelvora::makedata {

void AddCharacterTables(const Inputs &, TableRows &) {}
void ValidateCharacterTables(const TableRows &) {}

} // namespace qelvora::makedata
