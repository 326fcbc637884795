// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/scene_pictures.h"

#include "anim/placement.h"

// Turns a sample of the scene into a picture by moving the joints so that the camera's target
// becomes the origin. prepare must come before draw: it fixes the aim, the view and one pose and
// colour per figure, which draw then uses for each sample.
void ScenePictures::prepare(AnimationSampler& sampler, const ExportView& wanted) {
    aim = aimFor(sampler, wanted);
    view = wanted;
    view.distance = aim.distance;
    const Scene& scene = sampler.scene();
    poses.assign(std::size_t(scene.figureCount()), Frame{});
    colours.clear();
    for (std::int32_t f = 0; f < scene.figureCount(); ++f) colours.push_back(scene.colour(f));
}

void ScenePictures::draw(OffscreenRenderer& renderer, AnimationSampler& sampler, std::int64_t k,
                         RgbPicture& picture) {
    Vec3 placed[kLimbCount];
    for (std::size_t f = 0; f < poses.size(); ++f) {
        Frame& pose = poses[f];
        pose = sampler.poseAt(k, std::int32_t(f));
        sampler.placedJointsAt(k, std::int32_t(f), placed);
        // The camera turns about its target: the scene moves the other way.
        for (int j = 0; j < kLimbCount; ++j) {
            // Only the copied pose is changed, not the sampler's. With the target at (0, 1, 0), a
            // joint at (0, 1.5, 0) is drawn at (0, 0.5, 0).
            pose.limbs[j].position = {placed[j].x - aim.target.x, placed[j].y - aim.target.y,
                                      placed[j].z - aim.target.z};
        }
    }
    renderer.draw(poses.data(), colours.data(), static_cast<std::int32_t>(poses.size()), view, picture);
}
