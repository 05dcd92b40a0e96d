// A refusal as the user reads it, or nothing when there is none.
#pragma once

#include "RefusalText.h"

#include <QString>

#include <optional>
#include <string>

inline QString RefusalText(const Refusal &refusal)
{
    return QString::fromStdString(PasteRefusalText(refusal));
}

inline QString RefusalLine(const std::optional<Refusal> &refusal)
{
    return refusal ? RefusalText(*refusal) : QString();
}

inline std::string RefusalString(const std::optional<Refusal> &refusal)
{
    return RefusalLine(refusal).toStdString();
}
