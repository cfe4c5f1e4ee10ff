// The graphs that paint the probability frame point by point with the colour of
// what one step of the rule does there: the sign of the change of one state's
// probability, or the band of the squared displacement. Fixed points and slow
// regions show as colour 0. Every graph but the lines evolution stops on a key
// (the key is read and discarded) after any point.
#pragma once

// Colour modes of the bench41 graphs: 0..3 the sign of the change of state `mode`,
// BandMode the band of the mean-field displacement (table A).
constexpr int BandMode = 8;

// bench41: the cross-section p[0] = a/N of the tetrahedron, the other probabilities
// on the lattice of resolution N, accumulated by repeated addition. A key ends it.
void sliceGraph(int a, int N, int mode);
// bench41: four slices on the lattice N = spacing * (n / spacing), at p[0] = 3/4,
// 1/2, 1/4, 0 (spacing 4) or 7/8, 5/8, 3/8, 1/8 (spacing 8), then the edges. A key
// ends only the slice in progress.
void crossSections(int n, int mode, int spacing);
// bench41: the whole tetrahedron on the lattice of resolution N; a key ends it.
void tetrahedronGraph(int N, int mode);
// bench31: the triangle on the lattice of resolution N, banded displacement.
void triangleGraph(int N);
// bench31: the same in two triangles whose horizontal parallax is -12 and +12 times
// the displacement, a pair to be viewed as a relief.
void stereoGraph(int N);
// bench21, bench22: the order-2 pair estimate over the left square, the point (j, i)
// standing for P(1) = j/N and P(1 1) = i/N, i and j from 1 to N - 1, banded by the
// squared displacement of the pair map (table B).
void pairGraph(int N);
// All four: the strip of the actual evolution under the graphs (16, 16, 14 or 13
// generations), which leaves the line advanced by as many.
void linesEvolution();
