#pragma once

#include "plugins/addtexture/AddTextureUi.h"

// What the add-terrain plug-in does when the editor calls it: asks for a picture, shows the
// dialog, writes the padded picture as a TGA file and appends its entry to the graphics table.
// It works on files only, never on the editor's map, sprite list or log. True when the image
// was written (whether or not the table could be extended).
bool RunAddTexture(TAddTextureUi& ui);

constexpr const char* AddTextureTitle = "VTMapEditor Add Map Terrain plugin - please find Image";
constexpr const char* AddTextureImageFilter = "Image file (*.bmp *.tga)";
