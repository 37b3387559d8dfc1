#pragma once

#include <string>
#include <string_view>

// Case-folds a UTF-8 player name so that names differing only in case compare equal in every
// language we ship: Latin with its accented letters (Latin-1 and Latin Extended-A, German
// sharp s as "ss"), Cyrillic and Greek. Invalid bytes are kept as they are.
std::string FoldNameCase(std::string_view utf8);
