/*
 * Runs the destructor by hand because placement new built the table.
 */
#include "foundation/MfSLKFile.h"

#include "foundation/MfMemory.h"

void McSLKFile::Free()
{
    this->~McSLKFile();
    MrFree(this);
}
