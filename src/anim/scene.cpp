// SPDX-License-Identifier: GPL-3.0-or-later
#include "anim/scene.h"

#include <algorithm>
#include <string>
#include <utility>

namespace {

// Holds a scene as a list of figures, each with its poses and a parallel list of placements, and
// keeps them in step. An edit to the frames or their timing runs over all figures, so that frame i
// means the same moment in each; a pose alone is set for one figure. Adding, removing and renaming
// figures answer through an optional Outcome, while the frame edits check nothing and rely on
// indices in range. Blending gives one pose and one placement per figure.
std::string numberedName(std::int32_t n) { return "Figure " + std::to_string(n); }

SceneFigure firstFigure(FrameSequence poses) {
    SceneFigure figure;
    figure.name = numberedName(1);
    figure.colour = kFigurePalette[0];
    // The count is read before the next line moves the poses away; one zero placement is made for
    // each frame.
    figure.placements.resize(std::size_t(poses.count()));
    figure.poses = std::move(poses);
    return figure;
}

// Takes a null `why`, so callers that need only the -1 may pass none.
std::int32_t refuse(Outcome* why, int code) {
    if (why != nullptr) why->fail(code);
    return -1;
}

std::int32_t succeed(Outcome* why, std::int32_t result) {
    // Clears a reason left by an earlier call.
    if (why != nullptr) *why = Outcome{};
    return result;
}

}  // namespace

// Decodes one code point per turn. C3 A9 gives 3, then 3 << 6 | 0x29 = 0xE9, which passes; C0 AF
// gives 0x2F, below the 0x80 a two-byte form must reach, so it is refused.
bool isUtf8(const std::string& name) {
    const auto* p = reinterpret_cast<const unsigned char*>(name.data());
    const auto* end = p + name.size();
    while (p < end) {
        const unsigned char lead = *p++;
        if (lead < 0x80) continue;
        int more;
        unsigned int lowest;  // the smallest code point of that length: shorter forms are overlong
        unsigned int code;
        if ((lead & 0xE0) == 0xC0) {
            more = 1, lowest = 0x80, code = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            more = 2, lowest = 0x800, code = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            more = 3, lowest = 0x10000, code = lead & 0x07;
        } else {
            // A continuation byte with no lead before it ends up here, as do F8 to FF.
            return false;
        }
        // Checked before the loop reads on, so a sequence cut off at the end of the name is
        // refused.
        if (end - p < more) return false;
        for (int k = 0; k < more; ++k, ++p) {
            if ((*p & 0xC0) != 0x80) return false;
            code = code << 6 | (*p & 0x3F);
        }
        // Surrogates, D800 to DFFF, are not characters of their own and have no valid UTF-8 form.
        if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    }
    return true;
}

// Starts with one figure without frames, as a scene is never to be without a figure;
// removeFigure() refuses the last one for the same reason.
Scene::Scene() { figures_.push_back(firstFigure(FrameSequence())); }

Scene Scene::ofSequence(FrameSequence poses) {
    Scene scene;
    scene.figures_.front() = firstFigure(std::move(poses));
    return scene;
}

// Takes the list as given: at least one figure, distinct valid names and equal frame counts are up
// to the caller.
Scene Scene::ofFigures(std::vector<SceneFigure> figures) {
    Scene scene;
    scene.figures_ = std::move(figures);
    return scene;
}

void Scene::assignPose(std::int32_t figure, std::int32_t i, const Frame& source) {
    FrameSequence& poses = figures_[figure].poses;
    Frame frame = source;
    // The timing of frame i belongs to the whole scene, so the frame keeps its own and takes only
    // the rest from `source`. Copying the source's timing would put this figure out of step with
    // the others.
    frame.interval = poses.interval(i);
    frame.frequency = poses.frequency(i);
    frame.easing = poses.easing(i);
    poses.assignAt(i, frame);
}

void Scene::setInterval(std::int32_t i, std::int32_t milliseconds) {
    for (SceneFigure& figure : figures_) figure.poses.setInterval(i, milliseconds);
}

void Scene::setFrequency(std::int32_t i, std::int32_t value) {
    for (SceneFigure& figure : figures_) figure.poses.setFrequency(i, value);
}

void Scene::setEasing(std::int32_t i, std::uint8_t value) {
    for (SceneFigure& figure : figures_) figure.poses.setEasing(i, value);
}

int Scene::checkName(std::int32_t figure, const std::string& name) const {
    if (name.empty()) return kSceneNameEmpty;
    if (name.find('/') != std::string::npos) return kSceneNameSlash;
    if (name.size() > kMaxFigureNameBytes) return kSceneNameTooLong;
    if (!isUtf8(name)) return kSceneNameNotText;
    for (std::int32_t other = 0; other < figureCount(); ++other) {
        // A figure's own name is no clash, so it may keep it. -1 matches no index and tests a name
        // for a figure not yet in the scene.
        if (other != figure && figures_[other].name == name) return kSceneNameTaken;
    }
    return kOk;
}

std::string Scene::freeName() const {
    // Starts past the number of figures and does not fill gaps: with "Figure 1" and "Figure 3" it
    // tries 3, finds it taken and gives "Figure 4".
    for (std::int32_t n = figureCount() + 1;; ++n) {
        if (checkName(-1, numberedName(n)) == kOk) return numberedName(n);
    }
}

std::int32_t Scene::addCopyOf(std::int32_t from, Outcome* why) {
    if (figureCount() >= kMaxFigures) return refuse(why, kSceneFull);
    SceneFigure copy;
    copy.name = freeName();
    copy.colour = nextColour();
    copy.poses = figures_[from].poses;
    copy.placements = figures_[from].placements;
    for (Placement& placement : copy.placements) {
        // Shifts the copy by the same amount in all frames, so its path keeps its shape beside the
        // original's.
        placement.x = static_cast<float>(double(placement.x) + kAddedFigureOffset);
    }
    figures_.push_back(std::move(copy));
    return succeed(why, figureCount() - 1);
}

std::int32_t Scene::addFigure(SceneFigure figure, Outcome* why) {
    if (figureCount() >= kMaxFigures) return refuse(why, kSceneFull);
    // Only the name and the room are checked; the figure must already have as many frames and
    // placements as the scene.
    const int name = checkName(-1, figure.name);
    if (name != kOk) return refuse(why, name);
    figures_.push_back(std::move(figure));
    return succeed(why, figureCount() - 1);
}

std::int32_t Scene::removeFigure(std::int32_t figure, Outcome* why) {
    if (figureCount() == 1) return refuse(why, kSceneLastFigure);
    figures_.erase(figures_.begin() + figure);
    return succeed(why, 0);
}

// Unlike addFigure(), checks neither name nor room. `at` may equal the number of figures, which
// appends.
void Scene::insertFigure(std::int32_t at, SceneFigure figure) {
    figures_.insert(figures_.begin() + at, std::move(figure));
}

std::int32_t Scene::rename(std::int32_t figure, const std::string& name, Outcome* why) {
    const int fault = checkName(figure, name);
    if (fault != kOk) return refuse(why, fault);
    figures_[figure].name = name;
    return succeed(why, 0);
}

// `source` counts frames as they are before the insertion: with A B C, i = 1 and source = 2 give A
// C B C.
void Scene::insertCopy(std::int32_t i, std::int32_t source) {
    for (SceneFigure& figure : figures_) {
        // Both copied before the insertion moves them.
        const Frame frame = figure.poses.frameAt(source);
        const Placement placement = figure.placements[source];
        figure.poses.insertAt(i, frame);
        figure.placements.insert(figure.placements.begin() + i, placement);
    }
}

void Scene::appendCopyOfLast() {
    for (SceneFigure& figure : figures_) {
        figure.poses.appendCopyOfLast();
        // A scene without frames has no last placement to repeat, so the new one is zero.
        const Placement last = figure.placements.empty() ? Placement{} : figure.placements.back();
        figure.placements.push_back(last);
    }
}

void Scene::append(const Frame& frame) {
    // `frame` may be a figure's own, freed when its storage grows.
    const Frame copy = frame;
    for (SceneFigure& figure : figures_) {
        figure.poses.append(copy);
        figure.placements.push_back(Placement{});
    }
}

void Scene::eraseFrame(std::int32_t i) {
    for (SceneFigure& figure : figures_) {
        figure.poses.eraseAt(i);
        figure.placements.erase(figure.placements.begin() + i);
    }
}

void Scene::moveFrame(std::int32_t from, std::int32_t to) {
    for (SceneFigure& figure : figures_) {
        figure.poses.moveFrame(from, to);
        const auto begin = figure.placements.begin();
        if (from < to) {
            // `to` is the index the frame ends at. Moving 0 to 2 in A B C D rotates the first
            // three to B C A D; the other branch moves 2 to 0 and gives C A B D.
            std::rotate(begin + from, begin + from + 1, begin + to + 1);
        } else if (to < from) {
            std::rotate(begin + to, begin + from, begin + from + 1);
        }
    }
}

void Scene::replaceWithBlank(std::int32_t first, std::int32_t removed, std::int32_t inserted) {
    for (SceneFigure& figure : figures_) {
        figure.poses.replaceWithBlank(first, removed, inserted);
        const auto begin = figure.placements.begin() + first;
        figure.placements.erase(begin, begin + removed);
        // The position is taken anew because the erase invalidated `begin`. With 5 frames, first
        // 1, removed 2 and inserted 3, frames 0, 3 and 4 keep their placements and end at 0, 4 and
        // 5.
        figure.placements.insert(figure.placements.begin() + first, std::size_t(inserted), Placement{});
    }
}

void Scene::rebuildHierarchy(const std::int32_t (&parents)[kLimbCount]) {
    for (SceneFigure& figure : figures_) figure.poses.rebuildHierarchy(parents);
}

void Scene::prepareBlend(std::int32_t a) {
    for (SceneFigure& figure : figures_) figure.poses.prepareBlend(a);
}

bool Scene::isPrepared(std::int32_t i) const {
    // One unprepared figure makes the answer false, since blend() needs them all.
    return std::all_of(figures_.begin(), figures_.end(),
                       [i](const SceneFigure& figure) { return figure.poses.isPrepared(i); });
}

// Both arrays are the caller's and need room for one element per figure.
void Scene::blend(std::int32_t i, float t, Frame* poses, Placement* placements) const {
    for (std::size_t f = 0; f < figures_.size(); ++f) {
        figures_[f].poses.blendInto(poses[f], i, t);
        placements[f] = blendedPlacement(std::int32_t(f), i, t);
    }
}

Placement Scene::blendedPlacement(std::int32_t figure, std::int32_t i, float t) const {
    // The last frame has no successor and blends with itself, so the figure stands still there:
    // with 3 frames, i = 2 gives next = 2.
    const std::int32_t next = i < count() - 1 ? i + 1 : i;
    const PlacementList& placements = figures_[std::size_t(figure)].placements;
    return blendPlacement(placements[std::size_t(i)], placements[std::size_t(next)], t);
}

bool fitsAnimationFile(const Scene& scene) {
    // A name, a colour or a second figure would be lost in an animation file, so only the values
    // that firstFigure() gives fit; the loop below rules out placements likewise.
    if (scene.figureCount() != 1 || scene.name(0) != numberedName(1) || scene.colour(0) != kFigurePalette[0]) {
        return false;
    }
    for (std::int32_t i = 0; i < scene.count(); ++i) {
        if (!isZeroPlacement(scene.placementAt(0, i))) return false;
    }
    return true;
}
