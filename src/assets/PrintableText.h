#pragma once

#include <string>

// Text from a file as a console line may show it: every byte outside printable ASCII is written
// as \xHH, so a file's bytes can neither drive the terminal (a title, colours, a cleared screen)
// nor break the line they are reported in.
std::string PrintableText(const std::string& text);
