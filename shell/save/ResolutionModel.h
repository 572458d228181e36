#pragma once

#include "engine/binary_format.h"

// Root record of the resolution file: the chosen screen size in pixels.
class ResolutionModel {
public:
    int resolution_width = 0;
    int resolution_height = 0;

    // Properties: read with no argument, write with one.
    int Resolution_width() const { return resolution_width; }
    void Resolution_width(int v) { resolution_width = v; }
    int Resolution_height() const { return resolution_height; }
    void Resolution_height(int v) { resolution_height = v; }

    engine::BinaryRecord toBinaryRecord() const;
    // Throws engine::BinaryFormatError for a record of another class or one
    // that lacks a member or holds one of another type.
    static ResolutionModel fromBinaryRecord(const engine::BinaryRecord& record);
};
