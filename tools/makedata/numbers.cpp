#include "inputs.h"

namespace qelvora::makedata {

void AddWeightTables(const Inputs &, TableRows &) {}
void ValidateNumberTables(const TableRows &) {}

} // namespace qelvora::makedata
