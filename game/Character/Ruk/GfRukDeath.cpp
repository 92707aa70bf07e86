#include "Character/Ruk/GfRuk.h"

// The least of the death: the mark that the motion checks and the scene pass read.
void GcRuk::RukMustDie()
{
    mDied = true;
}
