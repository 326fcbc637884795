// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A BVH reader for tests, written from the format's usual reading and not
// from the writer: a joint's place is its parent's place plus the parent's
// turn applied to OFFSET plus its position channels, and its turn is the
// parent's followed by its rotation channels multiplied in the order listed.

#include <array>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

// Parses a BVH file into a flat list of nodes and rows of motion values, then works out where each
// node is in a given frame. Nodes refer to their parents by index, and since a parent is stored
// before its children, one pass in file order is enough to place them all. A node's firstValue
// links the two halves: it says where in each motion row its channels begin. Positions may be
// asked for once readBvh has returned an empty string, and for a frame below motion.size().
struct BvhNode {
    std::string name;        // an End Site takes its parent's name with "_END"
    int parent = -1;
    bool endSite = false;
    std::array<double, 3> offset{};
    std::vector<std::string> channels;
    int firstValue = 0;      // where its channels start in a motion line
};

// Must be empty when handed to readBvh, which appends to nodes and motion. After an error it holds
// whatever was read up to that point.
struct BvhFile {
    std::vector<BvhNode> nodes;   // parents before children, as in the file
    long long frames = 0;
    double frameTime = 0.0;
    std::vector<std::vector<double>> motion;

    // Gives the first node of that name, or null. The pointer holds until nodes changes.
    const BvhNode* find(const std::string& name) const {
        for (const BvhNode& node : nodes) {
            if (node.name == name) return &node;
        }
        return nullptr;
    }
};

// Reads `path`; returns an empty string, or what is wrong with the file.
inline std::string readBvh(const std::string& path, BvhFile& file) {
    std::ifstream in(path);
    if (!in) return "cannot open " + path;
    std::string word;
    in >> word;
    if (word != "HIERARCHY") return "no HIERARCHY";
    // Indices of the nodes whose braces are open. The innermost one is the parent of the next node
    // and the owner of any OFFSET or CHANNELS line.
    std::vector<int> open;
    int values = 0;
    // The node declared last. It goes onto the stack at its "{", not at its name.
    int last = -1;
    while (in >> word && word != "MOTION") {
        if (word == "ROOT" || word == "JOINT" || word == "End") {
            BvhNode node;
            node.parent = open.empty() ? -1 : open.back();
            in >> node.name;
            if (word == "End") {
                // "End Site" arrives as two words, so "Site" was read as the name and gives way to
                // one made from the parent's.
                if (node.name != "Site" || node.parent < 0) return "bad End Site";
                node.endSite = true;
                node.name = file.nodes[node.parent].name + "_END";
            }
            file.nodes.push_back(node);
            last = static_cast<int>(file.nodes.size()) - 1;
        } else if (word == "{") {
            open.push_back(last);
        } else if (word == "}") {
            if (open.empty()) return "unbalanced }";
            open.pop_back();
        } else if (word == "OFFSET") {
            BvhNode& node = file.nodes[open.back()];
            in >> node.offset[0] >> node.offset[1] >> node.offset[2];
        } else if (word == "CHANNELS") {
            BvhNode& node = file.nodes[open.back()];
            int count = 0;
            in >> count;
            // Channels are numbered through the whole file: after a root with 6 channels the next
            // joint starts at 6, and if that has 3, the one after it starts at 9.
            node.firstValue = values;
            node.channels.resize(std::size_t(count));
            for (std::string& channel : node.channels) in >> channel;
            values += count;
        } else {
            return "unexpected " + word;
        }
        // Catches a missing word as well as text where a number belongs.
        if (!in) return "cut short after " + word;
    }
    if (!open.empty()) return "unclosed {";
    std::string framesWord, frameWord, timeWord;
    in >> framesWord >> file.frames >> frameWord >> timeWord >> file.frameTime;
    if (framesWord != "Frames:" || frameWord != "Frame" || timeWord != "Time:") return "bad MOTION header";
    std::string line;
    // Takes the rest of the frame time's line, which would otherwise count as an empty first row.
    std::getline(in, line);
    while (std::getline(in, line)) {
        std::istringstream numbers(line);
        std::vector<double> row;
        double v;
        while (numbers >> v) row.push_back(v);
        // A number that cannot be read ends its row early, so it shows up here as a wrong count. A
        // blank line counts as a row of 0 values.
        if (row.size() != std::size_t(values)) return "a motion line of " + std::to_string(row.size()) + " values";
        file.motion.push_back(row);
    }
    if (static_cast<long long>(file.motion.size()) != file.frames) return "Frames: does not match the lines";
    return "";
}

// Where every node of the file is in frame `frame`, by name.
inline std::map<std::string, std::array<double, 3>> bvhPositions(const BvhFile& file, std::size_t frame) {
    using Matrix = std::array<std::array<double, 3>, 3>;
    const auto multiply = [](const Matrix& a, const Matrix& b) {
        Matrix m{};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                for (int k = 0; k < 3; ++k) m[i][j] += a[i][k] * b[k][j];
        return m;
    };
    // Turns column vectors anticlockwise for positive angles: 90 degrees about Z takes (1, 0, 0)
    // to (0, 1, 0).
    const auto axisTurn = [](char axis, double degrees) {
        const double r = degrees * 3.14159265358979323846 / 180.0, c = std::cos(r), s = std::sin(r);
        if (axis == 'X') return Matrix{{{1, 0, 0}, {0, c, -s}, {0, s, c}}};
        if (axis == 'Y') return Matrix{{{c, 0, s}, {0, 1, 0}, {-s, 0, c}}};
        return Matrix{{{c, -s, 0}, {s, c, 0}, {0, 0, 1}}};
    };
    std::vector<Matrix> turns(file.nodes.size());
    std::vector<std::array<double, 3>> places(file.nodes.size());
    std::map<std::string, std::array<double, 3>> byName;
    for (std::size_t i = 0; i < file.nodes.size(); ++i) {
        const BvhNode& node = file.nodes[i];
        // Position channels add to the offset in the parent's axes, before the parent's turn is
        // applied.
        std::array<double, 3> local = node.offset;
        Matrix turn{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
        for (std::size_t c = 0; c < node.channels.size(); ++c) {
            const double value = file.motion[frame][std::size_t(node.firstValue) + c];
            const std::string& channel = node.channels[c];
            // 'X', 'Y' and 'Z' become 0, 1 and 2.
            const int axis = channel[0] - 'X';
            if (channel.substr(1) == "position") local[std::size_t(axis)] += value;
            else turn = multiply(turn, axisTurn(channel[0], value));
        }
        // A root keeps this identity turn and the zero place, so its own offset and channels alone
        // place it.
        Matrix parentTurn{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
        std::array<double, 3> place{};
        if (node.parent >= 0) {
            parentTurn = turns[std::size_t(node.parent)];
            place = places[std::size_t(node.parent)];
        }
        for (int r = 0; r < 3; ++r)
            for (int k = 0; k < 3; ++k) place[std::size_t(r)] += parentTurn[r][k] * local[std::size_t(k)];
        // The node's own turn moves its children and not itself, so it is stored for them and left
        // out of `place`.
        turns[i] = multiply(parentTurn, turn);
        places[i] = place;
        // If two nodes share a name, the later one's place is kept.
        byName[node.name] = place;
    }
    return byName;
}
