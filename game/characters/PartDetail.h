#pragma once
// How finely a body's round pieces are made: Full for the characters that matter, Crowd (about a
// third of the vertices) for the many seen small behind them.

enum class PartDetail { Full, Crowd };
