#pragma once
// A key or button: 1.0 while pressed, 0.0 otherwise.

#include "input/MfOneAxisElement.h"

class McButtonElement : public McOneAxisElement {
public:
    using McOneAxisElement::McOneAxisElement;
};
