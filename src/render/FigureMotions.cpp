#include "render/FigureMotions.h"

#include <cmath>
#include <string_view>
#include <utility>

#include <glm/gtc/constants.hpp>

#include "platform/view/Animator.h"

namespace {

float Wave(double time, double hertz, double phase = 0.0) {
    return static_cast<float>(std::sin(glm::two_pi<double>() * (time * hertz + phase)));
}

void Both(std::array<float, 2>& joint, float value) {
    joint = {value, value};
}

FigurePose Stand(double time) {
    FigurePose pose;
    pose.spinePitch = 1.0f + 1.5f * Wave(time, 0.3);
    Both(pose.shoulderRoll, 9.0f);
    Both(pose.elbow, 10.0f);
    Both(pose.hipRoll, 3.0f);
    return pose;
}

// A walk or a run: steps a second, the hip's swing (`stride`), the knee's lift and the arm's
// swing in degrees, the elbow's bend and the lean.
struct Gait {
    double hertz;
    float stride;
    float kneeLift;
    float armSwing;
    float elbow;
    float lean;
};

constexpr Gait kWalk{0.9, 24.0f, 30.0f, 22.0f, 15.0f, 3.0f};
constexpr Gait kRun{1.45, 46.0f, 75.0f, 48.0f, 85.0f, 14.0f};

// Legs and arms swinging in opposition. One for each gait, so that what depends on the gait
// alone is worked out as it is built.
template <const Gait& gait>
FigurePose Stride(double time) {
    FigurePose pose;
    const float s = Wave(time, gait.hertz);
    const float c = Wave(time, gait.hertz, 0.25);
    const float stride = gait.stride;
    pose.hipPitch = {stride * s, -stride * s};
    // A knee folds while its leg swings through, forward.
    pose.knee = {8.0f + gait.kneeLift * std::max(0.0f, c),
                 8.0f + gait.kneeLift * std::max(0.0f, -c)};
    pose.shoulderPitch = {-gait.armSwing * s, gait.armSwing * s};
    Both(pose.shoulderRoll, 10.0f);
    Both(pose.elbow, gait.elbow);
    pose.spinePitch = gait.lean;
    pose.spineYaw = 6.0f * s;
    pose.headPitch = -gait.lean * 0.5f;
    pose.offset.y = 0.022f * std::abs(c) * (stride / 45.0f);
    return pose;
}

// The pose button's three looks, told apart by their outline from behind at phone size.
void HoldPosture(int posture, double time, FigurePose& pose) {
    if (posture == 0) return;
    const float wave = Wave(time, 1.6);
    if (posture == 1) {
        Both(pose.shoulderPitch, 168.0f);
        pose.shoulderRoll = {26.0f + 10.0f * wave, 26.0f - 10.0f * wave};
        Both(pose.shoulderTwist, 0.0f);
        Both(pose.elbow, 12.0f);
        pose.headPitch = -20.0f;
    } else if (posture == 2) {
        pose.shoulderPitch[1] = 160.0f;
        pose.shoulderRoll[1] = 40.0f + 28.0f * wave;
        pose.shoulderTwist[1] = 0.0f;
        pose.elbow[1] = 30.0f;
        Both(pose.hipPitch, 88.0f);
        Both(pose.hipRoll, 52.0f);
        Both(pose.knee, 8.0f);
    }
}

// `posture` is how she holds herself on top of the style (see HoldPosture).
FigurePose Carried(int style, int posture, double time) {
    FigurePose pose;
    const float bob = Wave(time, 1.4);
    if (style == 1) {
        // On the shoulders: astride the neck, arms up and waving.
        Both(pose.hipPitch, 80.0f);
        Both(pose.hipRoll, 38.0f);
        Both(pose.knee, 85.0f);
        Both(pose.shoulderPitch, 150.0f);
        pose.shoulderRoll = {28.0f + 12.0f * bob, 28.0f - 12.0f * bob};
        Both(pose.elbow, 15.0f);
        HoldPosture(posture, time, pose);
        return pose;
    }
    if (style == 2) {
        // Across the shoulders, face down, arms and legs hanging.
        pose.pivot = 0.5f;
        pose.pitch = 90.0f;
        pose.yaw = 90.0f;
        Both(pose.shoulderPitch, 80.0f + 6.0f * bob);
        Both(pose.elbow, 20.0f);
        Both(pose.hipPitch, 60.0f);
        Both(pose.knee, 50.0f);
        pose.headPitch = -30.0f;
        HoldPosture(posture, time, pose);
        return pose;
    }
    // Piggyback: thighs round the runner's waist, arms round the neck, leaning onto the back.
    Both(pose.hipPitch, 72.0f);
    Both(pose.hipRoll, 26.0f);
    Both(pose.knee, 80.0f + 6.0f * bob);
    pose.spinePitch = 18.0f;
    // Her head beside his, over his shoulder, so both faces show.
    pose.spineRoll = 9.0f;
    pose.headRoll = 8.0f;
    pose.headPitch = -14.0f;
    Both(pose.shoulderPitch, 82.0f);
    Both(pose.shoulderRoll, 16.0f);
    Both(pose.elbow, 55.0f);
    HoldPosture(posture, time, pose);
    return pose;
}

FigurePose Limp() {
    FigurePose pose;
    pose.shoulderPitch = {25.0f, -15.0f};
    pose.shoulderRoll = {65.0f, 75.0f};
    pose.elbow = {35.0f, 20.0f};
    pose.hipPitch = {25.0f, 5.0f};
    Both(pose.hipRoll, 18.0f);
    pose.knee = {40.0f, 20.0f};
    pose.spinePitch = 12.0f;
    pose.headPitch = 25.0f;
    pose.headRoll = 20.0f;
    return pose;
}

FigurePose Sprawled() {
    FigurePose pose = Limp();
    pose.pitch = -90.0f;
    pose.toGround = 1.0f;
    pose.offset.y = 0.07f;
    pose.shoulderPitch = {10.0f, -5.0f};
    pose.shoulderRoll = {80.0f, 70.0f};
    pose.spinePitch = 0.0f;
    pose.headPitch = 0.0f;
    return pose;
}

FigurePose Lying(bool faceDown) {
    FigurePose pose;
    pose.pitch = faceDown ? 90.0f : -90.0f;
    pose.toGround = 1.0f;
    pose.offset.y = 0.07f;
    if (faceDown) {
        Both(pose.shoulderPitch, 165.0f);
        Both(pose.shoulderRoll, 25.0f);
        pose.headPitch = -35.0f;
        pose.knee = {8.0f, 4.0f};
    } else {
        Both(pose.shoulderRoll, 80.0f);
        Both(pose.elbow, 30.0f);
        pose.hipPitch = {30.0f, 10.0f};
        pose.knee = {45.0f, 15.0f};
        pose.headPitch = 20.0f;
    }
    Both(pose.hipRoll, 12.0f);
    return pose;
}

FigurePose Slide(double time) {
    FigurePose pose;
    pose.offset.y = -0.4f;
    Both(pose.hipPitch, 82.0f);
    Both(pose.knee, 8.0f);
    pose.spinePitch = -22.0f;
    pose.headPitch = 10.0f;
    Both(pose.shoulderPitch, 150.0f);
    const float wave = Wave(time, 2.0);
    pose.shoulderRoll = {30.0f + 10.0f * wave, 30.0f - 10.0f * wave};
    Both(pose.elbow, 12.0f);
    return pose;
}

FigurePose Flail(double time) {
    FigurePose pose;
    const float a = Wave(time, 3.0);
    const float b = Wave(time, 3.0, 0.5);
    pose.shoulderPitch = {140.0f + 30.0f * a, 140.0f + 30.0f * b};
    Both(pose.shoulderRoll, 45.0f);
    Both(pose.elbow, 25.0f);
    pose.hipPitch = {35.0f * a, 35.0f * b};
    Both(pose.knee, 45.0f);
    pose.spinePitch = -12.0f;
    pose.headPitch = -15.0f;
    return pose;
}

FigurePose Sit() {
    FigurePose pose;
    pose.offset.y = -0.21f;
    Both(pose.hipPitch, 90.0f);
    Both(pose.knee, 90.0f);
    Both(pose.hipRoll, 6.0f);
    Both(pose.shoulderPitch, 45.0f);
    Both(pose.elbow, 55.0f);
    Both(pose.shoulderRoll, 10.0f);
    return pose;
}

FigurePose Roll(double time) {
    FigurePose pose;
    // Curled into a ball that turns about the hips.
    pose.pivot = 0.5f;
    pose.offset.y = -0.17f;
    pose.spin = static_cast<float>(std::fmod(time * 540.0, 360.0));
    Both(pose.hipPitch, 115.0f);
    Both(pose.knee, 130.0f);
    pose.spinePitch = 40.0f;
    pose.headPitch = 30.0f;
    Both(pose.shoulderPitch, 60.0f);
    Both(pose.elbow, 100.0f);
    Both(pose.shoulderRoll, 15.0f);
    return pose;
}

// Twelve dances: four ways to move the arms times three ways to move the legs.
FigurePose Dance(int variant, double time) {
    FigurePose pose;
    const int arms = ((variant - 1) % 4 + 4) % 4;
    const int legs = ((variant - 1) / 4 % 3 + 3) % 3;
    const float beat = Wave(time, 1.0);
    const float half = Wave(time, 2.0);
    switch (arms) {
        case 0:  // both arms up, swaying
            Both(pose.shoulderPitch, 160.0f);
            pose.shoulderRoll = {20.0f + 20.0f * beat, 20.0f - 20.0f * beat};
            Both(pose.elbow, 10.0f);
            break;
        case 1:  // hands on the hips
            Both(pose.shoulderPitch, -10.0f);
            Both(pose.shoulderRoll, 50.0f);
            Both(pose.shoulderTwist, 90.0f);
            Both(pose.elbow, 110.0f);
            pose.spineRoll = 8.0f * beat;
            break;
        case 2:  // pointing up and down in turn
            pose.shoulderPitch = {90.0f + 70.0f * beat, 90.0f - 70.0f * beat};
            pose.shoulderRoll = {35.0f, 35.0f};
            Both(pose.elbow, 5.0f);
            break;
        default:  // clapping in front
            Both(pose.shoulderPitch, 75.0f);
            pose.shoulderRoll = {18.0f + 14.0f * half, 18.0f + 14.0f * half};
            Both(pose.elbow, 40.0f);
            break;
    }
    switch (legs) {
        case 0:  // bouncing on the knees
            Both(pose.knee, 18.0f + 14.0f * half);
            Both(pose.hipPitch, 9.0f + 7.0f * half);
            pose.offset.y = -0.02f - 0.015f * half;
            break;
        case 1:  // stepping side to side
            pose.hipRoll = {12.0f + 10.0f * beat, 12.0f - 10.0f * beat};
            pose.roll = 6.0f * beat;
            Both(pose.knee, 10.0f);
            break;
        default:  // kicking in turn
            pose.hipPitch = {std::max(0.0f, 55.0f * beat), std::max(0.0f, -55.0f * beat)};
            pose.knee = {std::max(0.0f, 20.0f * beat), std::max(0.0f, -20.0f * beat)};
            break;
    }
    pose.headRoll = 10.0f * beat;
    return pose;
}

// The bools a motion is chosen by, in the order the more dramatic wins.
enum Flag : unsigned {
    kCaer = 1u << 0,
    kRodar = 1u << 1,
    kCaerHaciaDelante = 1u << 2,
    kCaerseDeEspaldas = 1u << 3,
    kSlide = 1u << 4,
    kSentarse = 1u << 5,
    kBailar = 1u << 6,
    kCorrer = 1u << 7,
    kCaminar = 1u << 8,
    kCargada = 1u << 9
};

constexpr std::pair<std::string_view, unsigned> kFlags[] = {{"Caer", kCaer},
                                                            {"Rodar", kRodar},
                                                            {"CaerHaciaDelante", kCaerHaciaDelante},
                                                            {"CaerseDeEspaldas", kCaerseDeEspaldas},
                                                            {"Slide", kSlide},
                                                            {"Sentarse", kSentarse},
                                                            {"Bailar", kBailar},
                                                            {"Correr", kCorrer},
                                                            {"Caminar", kCaminar},
                                                            {"Walk", kCaminar},
                                                            {"Andar", kCaminar},
                                                            {"Cargada", kCargada}};

// Which of them are on, read in one pass over the few the Animator holds (most are off).
unsigned FlagsOn(const Animator& animator) {
    unsigned on = 0;
    for (const auto& [name, value] : animator.bools.entries()) {
        if (!value) continue;
        for (const auto& [flag, bit] : kFlags) {
            if (name == flag) on |= bit;
        }
    }
    return on;
}

}  // namespace

MotionChoice FigureMotions::Choose(const Animator* animator, bool carried, bool walking) {
    if (animator == nullptr) return {walking ? Motion::Walk : Motion::Stand, 0};
    if (!animator->enabled()) return {Motion::Limp, 0};
    const int dance = animator->GetInteger("pose");
    const unsigned on = FlagsOn(*animator);
    if (on & kCaer) return {Motion::Flail, 0};
    if (on & kRodar) return {Motion::Roll, 0};
    if (on & kCaerHaciaDelante) return {Motion::FallForward, 0};
    if (on & kCaerseDeEspaldas) return {Motion::FallBackward, 0};
    if (on & kSlide) return {Motion::Slide, 0};
    if (on & kSentarse) return {Motion::Sit, 0};
    if ((on & kBailar) || dance > 0) return {Motion::Dance, dance > 0 ? dance : 1};
    if (on & kCorrer) return {Motion::Run, 0};
    if (walking || (on & kCaminar)) return {Motion::Walk, 0};
    if (carried || (on & kCargada)) {
        return {Motion::Carried, animator->GetInteger("carga"), animator->GetInteger("postura")};
    }
    return {Motion::Stand, 0};
}

FigurePose FigureMotions::Pose(MotionChoice choice, double time) {
    switch (choice.motion) {
        case Motion::Stand:
            return Stand(time);
        case Motion::Walk:
            return Stride<kWalk>(time);
        case Motion::Run:
            return Stride<kRun>(time);
        case Motion::Carried:
            // Made where it is returned: no copy of the pose on the way out.
            return Carried(choice.variant, choice.posture, time);
        case Motion::Limp:
            return Limp();
        case Motion::Sprawled:
            return Sprawled();
        case Motion::FallForward:
            return Lying(true);
        case Motion::FallBackward:
            return Lying(false);
        case Motion::Slide:
            return Slide(time);
        case Motion::Flail:
            return Flail(time);
        case Motion::Sit:
            return Sit();
        case Motion::Roll:
            return Roll(time);
        case Motion::Dance:
            return Dance(choice.variant, time);
    }
    return Stand(time);
}

float FigureMotions::EaseRate(Motion motion) {
    switch (motion) {
        case Motion::FallForward:
        case Motion::FallBackward:
            return 7.0f;
        case Motion::Limp:
        case Motion::Sprawled:
            return 9.0f;
        default:
            return 14.0f;
    }
}
