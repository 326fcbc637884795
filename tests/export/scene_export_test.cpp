// SPDX-License-Identifier: GPL-3.0-or-later
// The export of a scene: which figure --figure picks, and the pictures of
// several figures, each in its colour where it stands, seen from the
// export's camera or from the one that holds the whole motion.
#include "export/export_file.h"
#include "export/png_sequence.h"
#include "export/scene_fixtures.h"
#include "reasons/reason.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <png.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using scene_fixtures::armsDown;
using scene_fixtures::figureOf;

Scene sceneOf(std::vector<SceneFigure> figures) { return Scene::ofFigures(std::move(figures)); }

TEST(ChooseFigure, ANameFirstThenANumberFromOne) {
    const Scene scene = sceneOf({figureOf("Figure 1", kFigurePalette[0], {armsDown(100)}, {{}}),
                                 figureOf("3", kFigurePalette[1], {armsDown(100)}, {{}}),
                                 figureOf("Jill", kFigurePalette[2], {armsDown(100)}, {{}})});
    const struct {
        const char* asked;
        std::int32_t figure;   // -1: refused
        int code;
    } cases[] = {
        {"Figure 1", 0, kOk},
        {"Jill", 2, kOk},
        {"3", 1, kOk},   // the figure named "3", not the third
        {"2", 1, kOk},
        {"1", 0, kOk},
        {"4", -1, kExportFigureOutOfRange},
        {"0", -1, kExportFigureOutOfRange},
        {"jill", -1, kExportNoSuchFigure},
        {"-1", -1, kExportNoSuchFigure},
        {" 2", -1, kExportNoSuchFigure},
        {"99999999999999999999", -1, kExportNoSuchFigure},
    };
    for (const auto& c : cases) {
        Outcome status;
        EXPECT_EQ(chooseFigure(scene, c.asked, &status), c.figure) << c.asked;
        EXPECT_EQ(status.code, c.code) << c.asked << ": " << describe(status);
    }
}

RgbPicture readPng(const std::string& name) {
    RgbPicture picture;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, name.c_str())) return picture;
    image.format = PNG_FORMAT_RGB;
    picture.rgb.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr)) return RgbPicture{};
    picture.width = std::int32_t(image.width);
    picture.height = std::int32_t(image.height);
    return picture;
}

// Exports `scene` as PNG pictures and reads them back.
std::vector<RgbPicture> picturesOf(const Scene& scene, ExportRequest request) {
    TempDir dir;
    request.output = dir.file("scene.png");
    Outcome status;
    EXPECT_EQ(exportScene(scene, request, ExportProgress{}, &status), 0) << describe(status);
    AnimationSampler sampler;
    EXPECT_GT(sampler.plan(scene, request.sampling, &status), 0);
    std::vector<RgbPicture> pictures;
    for (std::int64_t k = 0; k < sampler.count(); ++k) {
        // The names of the pictures, without the folder.
        pictures.push_back(readPng(dir.file(pngSequenceName("scene.png", k, sampler.count()))));
        EXPECT_EQ(pictures.back().width, request.view.width) << k;
    }
    return pictures;
}

bool isBlack(const std::uint8_t* p) { return p[0] < 60 && p[1] < 60 && p[2] < 60; }
bool isBlue(const std::uint8_t* p) { return p[2] > p[0] + 60 && p[2] > p[1] + 40; }
bool isWhite(const std::uint8_t* p) { return p[0] == 255 && p[1] == 255 && p[2] == 255; }

struct Columns {
    std::int64_t count = 0;
    int left = 1 << 30;
    int right = -1;
};

Columns columnsOf(const RgbPicture& picture, bool (*kind)(const std::uint8_t*)) {
    Columns found;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            if (!kind(picture.pixel(x, y))) continue;
            ++found.count;
            found.left = std::min(found.left, x);
            found.right = std::max(found.right, x);
        }
    }
    return found;
}

ExportRequest smallRequest(float yaw) {
    ExportRequest request;
    request.sampling.rate = 1;
    request.view.width = 200;
    request.view.height = 150;
    request.view.yaw = yaw;
    return request;
}

// The second figure, blue, stands 1.5 units along +x: on the right seen
// from the front, on the left seen from behind; the black first one at the
// middle either way.
TEST(ScenePictures, EveryFigureIsDrawnInItsColourWhereItStands) {
    const Scene scene = sceneOf({figureOf("Figure 1", kFigurePalette[0], {armsDown(500)}, {{}}),
                                 figureOf("Figure 2", kFigurePalette[1], {armsDown(500)}, {{1.5f, 0, 0, 0}})});
    for (const float yaw : {0.0f, 180.0f}) {
        const std::vector<RgbPicture> pictures = picturesOf(scene, smallRequest(yaw));
        ASSERT_EQ(pictures.size(), 1u);
        const Columns black = columnsOf(pictures[0], isBlack);
        const Columns blue = columnsOf(pictures[0], isBlue);
        ASSERT_GT(black.count, 20) << yaw;
        ASSERT_GT(blue.count, 20) << yaw;
        EXPECT_LT(std::abs((black.left + black.right) / 2 - 100), 10) << yaw;
        if (yaw == 0.0f) {
            EXPECT_GT(blue.left, black.right) << "the blue figure on the right";
        } else {
            EXPECT_LT(blue.right, black.left) << "the blue figure on the left";
        }
    }
}

// A figure that walks from 8 units left to 8 right, and one standing 3
// units behind: the export's own camera loses the walker at both ends;
// --fit keeps both figures whole in every picture, and large.
TEST(ScenePictures, FitHoldsTheWholeMotionOfEveryFigure) {
    Frame still = armsDown(1000);
    const Scene scene = sceneOf({figureOf("Walker", kFigurePalette[0], {still, still, still},
                                          {{-8, 0, 0, 0}, {0, 0.4f, 0, 3.1f}, {8, 0, 0, 0}}),
                                 figureOf("Watcher", kFigurePalette[1], {still, still, still},
                                          {{0, 0, -3, 0}, {0, 0, -3, 0}, {0, 0, -3, 0}})});
    ExportRequest request = smallRequest(20.0f);
    request.view.pitch = 15.0f;
    const std::vector<RgbPicture> fixed = picturesOf(scene, request);
    ASSERT_EQ(fixed.size(), 3u);
    EXPECT_EQ(columnsOf(fixed.front(), isBlack).count, 0);

    request.view.fit = true;
    const std::vector<RgbPicture> fitted = picturesOf(scene, request);
    ASSERT_EQ(fitted.size(), 3u);
    int left = 1 << 30, right = -1;
    for (std::size_t k = 0; k < fitted.size(); ++k) {
        const RgbPicture& picture = fitted[k];
        EXPECT_GT(columnsOf(picture, isBlack).count, 10) << "sample " << k;
        EXPECT_GT(columnsOf(picture, isBlue).count, 10) << "sample " << k;
        for (int x = 0; x < picture.width; ++x) {
            ASSERT_TRUE(isWhite(picture.pixel(x, 0)) && isWhite(picture.pixel(x, picture.height - 1)))
                << "sample " << k << " touches the top or bottom at " << x;
        }
        for (int y = 0; y < picture.height; ++y) {
            ASSERT_TRUE(isWhite(picture.pixel(0, y)) && isWhite(picture.pixel(picture.width - 1, y)))
                << "sample " << k << " touches a side at " << y;
        }
        const Columns black = columnsOf(picture, isBlack);
        left = std::min(left, black.left);
        right = std::max(right, black.right);
    }
    // Not merely far away: the walk spans most of the picture.
    EXPECT_GT(right - left, fitted[0].width / 2);
}

}  // namespace
