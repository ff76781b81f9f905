#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "render/TrackMeshBuilder.h"

// Finds the ground under a point: the running surface of a track, or a level plane lying
// flat (a floor, the water, the mud). Blob shadows and figures lying down rest on it.
//
// Each asker (a shape, a figure) keeps its own memory of its last answer, under a key of its
// own, so that the order things ask in may change from frame to frame. One that asks again in the
// same place on the same ground (the tracks and the floors as they were) is answered from memory.
// The rest is found through bounds over runs of track samples, which pass over the stretches of
// track that cannot lie under the point and the runs that cannot be higher than what was found; a
// point asked again near where it was searched last (a character running, a swinging blade) tries
// again only the runs that search reached, as long as the tracks are the same and it has not come
// nearer to any other than the search had room for. An answer depends on nothing but the point and
// the ground, so a key that passes to another asker only costs a search. Where the ground found is
// a level track, the asker also keeps a box round the point in which nothing on the tracks can
// give a higher answer or the same one in other bits: while it stays in that box and a sample by
// the one that held it last holds it, the answer is that height without a search.
class GroundProbe {
  public:
    // Forgets the tracks.
    void ClearTracks();
    // A track's running surface, as sampled for drawing; the samples must outlive the probe's use
    // and stay as they are while it keeps them.
    void AddTrack(const std::vector<TrackSample>& samples, float width);
    // Starts a frame: the floors of the last one go.
    void BeginFrame();
    // A flat plane of the level, as drawn: its world matrix and its size along X and Z.
    void AddFloor(const glm::mat4& model, const glm::vec2& size);

    // The height of the highest ground no higher than a little above `point`, if there is any
    // under it. `asker` is the key of the memory it is asked through (askers that keep none of
    // their own share the first); keys are meant to be small and dense, as slots are.
    std::optional<float> Below(const glm::vec3& point, std::uint32_t asker = 0);
    // Which ground the probe holds, once this frame's floors are in: a new number whenever its
    // tracks or its floors change. Never 0.
    std::uint64_t Generation();

  private:
    struct Floor {
        glm::mat4 model;
        glm::mat4 inverse;
        glm::vec2 half;
    };

    // A run of samples [begin, end) and what bounds the points they can lie under. Leaves have no
    // children; a parent's runs are its two children's.
    struct Node {
        std::uint32_t begin;
        std::uint32_t end;
        std::int32_t left = -1;
        std::int32_t right = -1;
        // Where the samples lie across the ground (x, z).
        glm::vec2 low{0.0f};
        glm::vec2 high{0.0f};
        // Every point under a sample is within reach + slant x its height off the sample, in x
        // and in z: a track running along one of them reaches far only across it.
        glm::vec2 reach{0.0f};
        glm::vec2 slant{0.0f};
        float lowest = 0.0f;
        float highest = 0.0f;
        // The lowest and the highest the ground found on these samples can be.
        float floor = 0.0f;
        float ceiling = 0.0f;
        // Every sample at the same height on a track that neither climbs nor falls: any one of
        // them holding the point gives the run's whole answer.
        bool level = false;
        // Something in the run that no bound holds for (a track straight up, a broken sample).
        bool open = false;
    };

    struct Surface {
        const std::vector<TrackSample>* samples;
        float half;
        std::int32_t root;
    };

    // A run of samples at the bottom of a search, on track `track`.
    struct Reached {
        std::uint32_t track;
        std::int32_t node;
    };

    // How far a point may move from where a search was made and still meet no run that search
    // passed over: across (the larger of x and z, plus the runs' slant times the height moved)
    // and up.
    struct Room {
        float across = std::numeric_limits<float>::max();
        float up = std::numeric_limits<float>::max();
    };

    // A search keeps this many of the runs it reached; one that reached more is made anew.
    static constexpr std::size_t kKeptRuns = 16;

    // The sample an answer came from.
    struct Holder {
        std::uint32_t track = 0;
        std::uint32_t sample = 0;
    };

    // A box of points; `holds` false: it was tried and something there was in the way.
    struct Box {
        glm::vec3 low{1.0f};
        glm::vec3 high{0.0f};
        bool holds = false;
    };

    // A box over level ground at `height`: every sample of every track that could hold a point
    // of it gives less, or nothing there, or `height` in the same bits.
    struct Patch {
        Box box;
        float height = 0.0f;
        Holder last;
    };

    struct Asked {
        // The ground the answer was found on (0: none yet).
        std::uint64_t tracks = 0;
        std::uint64_t floors = 0;
        glm::vec3 point{0.0f};
        std::optional<float> ground;
        // The search the answer came from: where it was made, its room, and the runs it
        // reached (the first kKeptRuns of them).
        glm::vec3 searched;
        Room room;
        std::uint32_t count = 0;
        std::array<Reached, kKeptRuns> runs;
        Patch patch;
    };

    std::int32_t Bound(Surface& surface, std::uint32_t begin, std::uint32_t end);
    bool Misses(const Node& node, const glm::vec3& point) const;
    // How far the point is from meeting a node it misses all around (MissesAround true), into
    // `room`.
    void Narrow(const Node& node, const glm::vec3& point, Room& room) const;
    // Whether the node lies out of reach of every point within kLookAhead of this one.
    bool MissesAround(const Node& node, const glm::vec3& point) const;
    // Reached runs go into `asked`. Runs are reached a little ahead of the point, so that the
    // search still holds once it has moved on a few frames.
    void Search(std::uint32_t track, const glm::vec3& point, float limit,
                std::optional<float>& best, Holder& holder, Asked& asked) const;
    void Run(std::uint32_t track, const Node& leaf, const glm::vec3& point, float limit,
             std::optional<float>& best, Holder& holder) const;
    static bool Inside(const glm::vec3& point, const Box& box);
    // Whether the patch's height is the point's: it is held by the sample that held the last
    // point asked on the patch, or by one beside it, in the patch's box or in a new one laid
    // round it.
    bool OnPatch(Patch& patch, const glm::vec3& point) const;
    // After an answer found by a search: the sample it came from becomes the one tried first on
    // the patch the point is in, or a patch is laid round the point.
    void Settle(Asked& asked, const glm::vec3& point, std::optional<float> best,
                const Holder& holder) const;
    // Lays the patch's box round the point; whether it holds.
    bool Lay(Patch& patch, const glm::vec3& point) const;
    // Whether anything on the tracks could give a point of the box more than `height`, or
    // `height` in other bits.
    bool Rivals(const Box& box, float height) const;
    bool MissesBox(const Node& node, const Box& box) const;
    bool SampleRivals(const Surface& surface, const TrackSample& s, const Box& box,
                      float height) const;
    // Whether the point lies within the room of the asker's last search, on the same tracks.
    bool InRoom(const Asked& asked, const glm::vec3& point) const;
    // Whether an asker after this one holds the answer for the same point on the same ground;
    // if so, its memory becomes this asker's.
    bool TakeOver(std::uint32_t asker, const glm::vec3& point);
    // The tracks' answer, searched anew into `asked` or, when `inRoom`, through the runs of the
    // search it holds from before.
    std::optional<float> OnTracks(const glm::vec3& point, bool inRoom, Asked& asked) const;
    std::optional<float> OnFloors(const glm::vec3& point, std::optional<float> best) const;
    // Counts the floors anew if they differ from the ones last seen.
    void CheckFloors();

    std::vector<Surface> tracks_;
    std::vector<Node> nodes_;
    std::vector<Floor> floors_;
    // The floors as they were when floorsSeen_ was last counted up.
    std::vector<Floor> seenFloors_;
    // By asker.
    std::vector<Asked> asked_;
    // Which tracks and which floors the probe holds: a new number whenever either changes.
    std::uint64_t tracksSeen_ = 1;
    std::uint64_t floorsSeen_ = 1;
    // The steepest slant of any run.
    float slant_ = 0.0f;
    // This frame's floors were compared with the seen ones, and none came since.
    bool floorsChecked_ = false;
};
