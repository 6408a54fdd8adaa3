#include "inputs.h"
#include "name_exceptions.h"
#include "name_tables.h"

namespace qelvora::makedata {

void AddGeneratedTables(const Inputs &inputs, TableRows &tables)
{
    AddCharacterTables(inputs, tables);
    AddWeightTables(inputs, tables);
    AddPoemTable(inputs, tables);
    AddNameExceptionTables(inputs, tables);
    AddSignPages(inputs, tables);
    AddFunTables(inputs, tables);
    AddSurnameTable(inputs, tables);
    AddDayTables(inputs, tables);
    AddNicknameAndEnglishTables(inputs, tables);
    AddPlaceTable(inputs, tables);
}

void ValidateTables(const TableRows &tables)
{
    ValidateCharacterTables(tables);
    ValidateNameTables(tables);
    ValidateNameExceptionTables(tables);
    ValidateNumberTables(tables);
    ValidatePoemTable(tables);
    ValidateSignPages(tables);
    ValidateFunTables(tables);
    ValidateSurnameTable(tables);
    ValidateDayTables(tables);
    ValidateNicknameAndEnglishTables(tables);
    ValidatePlaceTable(tables);
}

} // namespace qelvora::makedata
