/*
 * Builds a chapter with no slot won and completed false.
 */
#include "race/Chapters.h"

namespace sp {

Chapters::Chapters(std::string name, bool isUnlocked) : chapterName(std::move(name)), unlocked(isUnlocked) {}

}  // namespace sp
