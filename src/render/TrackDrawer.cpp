/*
 * Keeps one uploaded mesh per track in step with the level and draws them. Sync compares the
 * tracks with the copies taken when their meshes were built, carries over what still matches,
 * builds the rest and then marks the narrow lanes that lie on wider tracks. Draw passes over those
 * lanes, though they stay in the list with their samples.
 */
#include "render/TrackDrawer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>

#include "platform/track/TrackSystem.h"
#include "render/GlProgram.h"
#include "render/Palette.h"

namespace {

// Compares copied values as well as the address, since a track changed in place keeps its address.
// Points must match exactly, so the slightest shift means a new mesh.
bool Same(const TrackDrawer::Built& built, const Track& track) {
    return built.track == &track && built.id == track.id() && built.width == track.width() &&
           built.points == track.points();
}

}  // namespace

void TrackDrawer::Sync(const TrackSystem& tracks) {
    const auto& all = tracks.All();
    // Goes position by position, so tracks that only changed order also take the longer way below,
    // where their meshes are found and moved.
    bool unchanged = all.size() == built_.size();
    for (std::size_t i = 0; unchanged && i < all.size(); ++i)
        unchanged = Same(built_[i], *all[i]);
    if (unchanged) return;
    std::vector<Built> next;
    for (const auto& track : all) {
        // An entry already moved into next has a null mesh but still its old pointer and width;
        // testing the mesh keeps it from being taken twice.
        auto kept = std::find_if(built_.begin(), built_.end(), [&track](const Built& built) {
            return built.mesh && Same(built, *track);
        });
        next.push_back(kept != built_.end() ? std::move(*kept) : Build(*track));
    }
    built_ = std::move(next);
    ++generation_;
    // Kept entries are marked afresh too, because the wider track under a lane may have come or
    // gone.
    for (Built& built : built_) {
        built.lane = false;
        for (const Built& other : built_) {
            if (&other != &built && !built.slide && other.width > built.width &&
                LiesOn(built, other)) {
                built.lane = true;
            }
        }
    }
}

TrackDrawer::Built TrackDrawer::Build(const Track& track) {
    Built built;
    built.track = &track;
    built.id = track.id();
    built.points = track.points();
    built.width = track.width();
    built.slide = TrackMeshBuilder::IsSlide(track);
    built.samples = TrackMeshBuilder::Samples(track);
    built.mesh = std::make_unique<GlMesh>();
    built.mesh->Upload(built.slide ? TrackMeshBuilder::Trough(built.samples, built.width)
                                   : TrackMeshBuilder::Slab(built.samples, built.width));
    return built;
}

// Nearly all of the lane on the other's running surface, edges inside its edges, or a little under
// it (where the wider spline bulges over the flat lane): where the splines bend toward other
// points at their ends they part a little.
bool TrackDrawer::LiesOn(const Built& lane, const Built& wider) {
    constexpr float kFlush = 0.25f;
    constexpr float kUnder = 1.0f;
    constexpr float kShare = 0.8f;
    std::size_t on = 0;
    for (const TrackSample& s : lane.samples) {
        for (const TrackSample& w : wider.samples) {
            const glm::vec3 d = s.point - w.point;
            // Looks only at wider samples level with this one: they are normally at most 0.5
            // apart, so the nearest is within about 0.25 along, inside the 0.3 allowed.
            if (std::abs(glm::dot(d, w.tangent)) > TrackMeshBuilder::kSpacing * 0.6f) continue;
            // The lane's outer edge, not its middle: a lane 2 wide running 1.5 off the middle of a
            // track 6 wide reaches 2.5, within 3.25.
            const float across = std::abs(glm::dot(d, w.side)) + lane.width * 0.5f;
            const float above = glm::dot(d, w.normal);
            if (across <= wider.width * 0.5f + kFlush && above < kFlush && above > -kUnder) {
                ++on;
                break;
            }
        }
    }
    return static_cast<float>(on) >= kShare * static_cast<float>(lane.samples.size());
}

void TrackDrawer::Draw(GlProgram& program, RenderStats& stats) const {
    for (const Built& built : built_) {
        if (built.lane) continue;
        program.Set("uSlide", built.slide ? 1.0f : 0.0f);
        if (built.slide) {
            program.Set("uTop", palette::kSlideWater);
            program.Set("uSide", palette::kSlideShell);
        } else {
            program.Set("uTop", palette::kTrackTop);
            program.Set("uTopAlt", palette::kTrackTopAlt);
            program.Set("uEdge", palette::kTrackCurb);
            program.Set("uEdgeAlt", palette::kTrackCurbAlt);
            program.Set("uSide", palette::kTrackSide);
        }
        built.mesh->Draw(stats);
    }
}
