#pragma once
// Solar terms and seasonal days. (Being built.)

class TKSeason {
public:
};
