// The match's openings: the shipped book's lines, or random openings of 2 to 4 half-moves,
// each kept only when a depth-8 search scores its position as balanced.
#pragma once
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "game_play.h"

constexpr int kJudgeDepth = 8;
constexpr int kBalancedScore = 40;  // hundredths of a man

// The distinct lines of the lists "ouvert_b.ouv" and "ouvert_n.ouv" in the current folder, in
// file order; lines with a move the generator does not list are left out.
std::vector<Opening> book_openings();
// An opening of 2 to 4 random legal half-moves.
Opening random_opening(std::mt19937& rng);
// The position an opening leads to, as text, to tell openings apart.
std::string opening_position(const Opening& o);
// The judge's score of the opening's position for the side to move after it (forced moves
// played first), in hundredths of a man.
int judge_opening(Player& judge, const Opening& o);
