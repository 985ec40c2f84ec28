#pragma once

#include "game/CRandomSource.h"

// The C library's generator; whoever owns it seeds it with srand.
class CCLibraryRandom : public CRandomSource {
public:
    int Next() override;
};
