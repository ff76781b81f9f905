#pragma once

// Which end of its track a follower heads for. The race courses are run toward 0.
enum class TrackDirection { TowardOne, TowardZero };
