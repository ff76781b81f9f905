#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/track/CatmullRomSegment.h"

// A smooth spline through the level's points, measured by arc length: percent 0..1 is the
// fraction of its length from the first point, so equal steps of percent are equal distances
// along the ribbon wherever the points happen to be dense or sparse.
class Track {
  public:
    static constexpr float kDefaultWidth = 4.0f;

    struct Sample {
        glm::vec3 point;
        // Unit direction of increasing percent.
        glm::vec3 tangent;
    };

    // A point that repeats the one before it is dropped; fewer than two distinct points make a
    // track of length 0 that stands at its first point.
    Track(std::string id, std::vector<glm::vec3> points, float width = kDefaultWidth);

    const std::string& id() const { return id_; }
    double Length() const { return length_; }
    // Clamped to 0..1.
    glm::vec3 PointAt(double percent) const;
    // Unit direction of increasing percent.
    glm::vec3 TangentAt(double percent) const;
    // Both at once, for the price of one.
    Sample SampleAt(double percent) const;
    // Width of the running surface (the ribbon the renderer draws and the runners stand on).
    float width() const { return width_; }
    // The level's points, without repeats; the spline passes through every one.
    const std::vector<glm::vec3>& points() const { return points_; }

  private:
    // Where a percent falls: which segment, and how far along it in the segment's own parameter.
    struct Place {
        std::size_t segment;
        double s;
    };

    void BuildSegments();
    void MeasureLength();
    Place Locate(double percent) const;

    std::string id_;
    std::vector<glm::vec3> points_;
    float width_;
    std::vector<CatmullRomSegment> segments_;
    // Length from the start to each even step of every segment's parameter: the table that
    // turns a distance back into a parameter.
    std::vector<double> distances_;
    double length_ = 0.0;
};
