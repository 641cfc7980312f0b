#pragma once

#include <string>

// What "Design Label..." on a picture of the main window hands the Label Designer: the symbol as
// the picture shows it, for a document that starts with it.
struct PictureDesign {
    std::string symbology;   // a barcodegen -s name: "code128b" or "code39"
    std::string text;        // UTF-8, as the text box holds it
    double moduleMm = 0;     // the picture's module at the window's 96 pixels an inch
    double barHeightMm = 0;  // its bars' height, likewise
    bool humanReadable = true; // the text printed with the bars
};
