#pragma once

#include "assets/Image.h"

#include <string>
#include <vector>

// Model and picture files written the way a drawing program and a paint program would.

// Group code 0, SECTION, group code 2, ENTITIES, group code 0: the lines before the first entity.
extern const char* const dxfSectionStart;
extern const char* const dxfSectionEnd;

// One entity: its name line, then layer 0 and the four corners with their group codes, then the
// group code 0 that starts the next entity.
std::string DxfEntity(const std::string& name, const double corners[12]);
// The texture header: "TEXTURED", the picture's file name and the eight coordinates.
std::string DxfTextureHeader(const std::string& pictureName, const double texCoords[8]);
std::string WithCrLf(const std::string& text);

// A 3DFACE as drawing programs write it, group by group: a comment, handle, owner, subclass
// markers, a named layer and a colour before the corners, edge flags and extrusion after them. A
// triangle leaves out the fourth corner.
std::string DrawingFace(const double corners[12], bool triangle = false);
// A whole drawing around the entities: HEADER, CLASSES, TABLES and BLOCKS sections before
// ENTITIES (the block holding a face of its own), OBJECTS after it.
std::string Drawing(const std::string& entities);

// A BMP file with the 54-byte header; the pixels in file order (bottom row first), each row
// followed by padding bytes of the given count and value.
std::string BmpFile(int width, int height, const std::vector<Rgb>& pixels, int padding,
                    unsigned char padValue = 0);
// How a BMP file other than the 54-byte kind lays out its header and rows.
struct BmpLayout
{
    unsigned int infoSize;    // 40, or a longer header padded with zeros
    unsigned int gap;         // bytes between the header and the pixels
    bool topDown;             // rows stored top row first, height negative
    unsigned int compression; // 0 for plain rows
};
// A 24-bit file in that layout, each row padded with zeros; pixels bottom row first.
std::string LaidOutBmpFile(int width, int height, const std::vector<Rgb>& pixels,
                           const BmpLayout& layout);
// Only the 54 header bytes.
std::string BmpHeader(int width, int height, int bitsPerPixel);
