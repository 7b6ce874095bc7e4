/*
 * A pointer names the surroundings in force, at first an all-empty standard set; each
 * SurroundingsScope installs an edited copy and puts the previous pointer back when destroyed.
 */
#include "surroundings.h"

namespace wendrake {

namespace {
const Surroundings standardSurroundings;
const Surroundings *current = &standardSurroundings;
} // namespace

const Surroundings &CurrentSurroundings()
{
    return *current;
}

SurroundingsScope::SurroundingsScope(const std::function<void(Surroundings &)> &change)
    : m_surroundings(*current), m_previous(current)
{
    change(m_surroundings);
    current = &m_surroundings;
}

SurroundingsScope::~SurroundingsScope()
{
    current = m_previous;
}

} // namespace wendrake
