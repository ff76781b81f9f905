#pragma once

// How a text label lines up inside its rectangle.
enum class TextAlignment { Left, Center, Right };
