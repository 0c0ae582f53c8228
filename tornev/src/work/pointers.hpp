// The names of the pointer table: one entry per array of the work array,
// at the slot its number gives. A name with one array per side holds two
// consecutive slots, side 1 then side 2; a numbered family such as
// mhlfs(1) to mhlfs(24) holds one slot per member (two per member when
// it has sides). The layout of the run gives each slot its word index;
// a slot that the layout does not set keeps 1.
#pragma once

#include <cstddef>
#include <iterator>

namespace tornev {

// The pointer table has 910 slots.
inline constexpr int kPointerSlots = 910;

// One slot of the table.
struct Slot {
  // Number of the slot in the table, counted from 1 to kPointerSlots as in the loop of initpntr.
  // It is not the word index of an array: that is the value stored in the slot. Because it is
  // wrapped in a struct, a bare int does not convert to a Slot without braces.
  int k;
};

// Describes a block of sides * count consecutive slots that begins at first. It holds slot numbers
// known at compile time and no address or word index. The defaults let {135} stand for a single
// slot and {1, 2} for a pair; a family has to write sides as well to reach count, as in {759, 1,
// 24}. Swapping those last two would leave slots() at 24 but make sides 24, which tiles_the_table
// rejects.
struct Pointer {
  // Written out by hand for each name rather than computed from the name before it, so widening or
  // inserting a name means renumbering the names that follow, up to a gap that can absorb the
  // change.
  int first;      // slot of the first pointer of the name
  // This is also the stride from one member of a family to the next, since the two sides of a
  // member lie next to each other.
  int sides = 1;  // 2: one array per side, side 1 then side 2
  int count = 1;  // members of a numbered family

  // The slot of side s (1 or 2) of the name, or of member q of a family.
  constexpr int slot(int side = 1) const { return first + side - 1; }
  // The members follow one another with their sides kept together: member 1 side 1, member 1 side
  // 2, member 2 side 1, and so on. For mrtfr{783, 2, 10}, member 3 side 2 is 783 + 2 * 2 + 2 - 1 =
  // 788. Both q and side count from 1 and are not range checked: member 11 of mrtfr would give
  // 803, which is the first slot of muprjfrhl.
  constexpr int slot(int q, int side) const { return first + (q - 1) * sides + side - 1; }
  // Uses the one-argument slot(), so on a family it gives the sides of member 1. On a name with a
  // single slot s must be 1, because s = 2 gives the slot after it, which belongs to something
  // else.
  constexpr Slot side(int s) const { return {slot(s)}; }
  // The default s = 1 suits a family without sides: mhlfs.member(24) is slot 759 + 23 = 782. On a
  // family with sides, leaving s out selects side 1, so mijfh.member(13) is slot 891 and its side
  // 2, slot 892, has to be asked for.
  constexpr Slot member(int q, int s = 1) const { return {slot(q, s)}; }
  // The slots the name holds.
  constexpr int slots() const { return sides * count; }
};

namespace ptr {

// free surface
inline constexpr Pointer mxfs{1, 2};
// Starts at 3 because mxfs takes 1 and 2. The sides of one name are adjacent and the x, y and z
// names are two apart, so side 1 of the three is 1, 3, 5 and side 2 is 2, 4, 6.
inline constexpr Pointer myfs{3, 2};
inline constexpr Pointer mzfs{5, 2};
inline constexpr Pointer mxfsw{7, 2};
inline constexpr Pointer myfsw{9, 2};
inline constexpr Pointer mzfsw{11, 2};
inline constexpr Pointer mxofs{13, 2};
inline constexpr Pointer myofs{15, 2};
inline constexpr Pointer mzofs{17, 2};
inline constexpr Pointer mpofs{19, 2};
inline constexpr Pointer mpnfs{21, 2};
inline constexpr Pointer mtofsfr{23, 2};
inline constexpr Pointer mtofsrd{25, 2};
// The names ending in prev do not lie at a fixed distance from their counterparts, so one cannot
// be computed from the other. mxfs, myfs and mzfs are 26 slots before theirs; mxofs, myofs, mzofs
// and mpofs are 22 before; mpnfs is 12 before, because mpnfsprev stands ahead of the mxofsprev
// group while mpnfs comes after mpofs.
inline constexpr Pointer mxfsprev{27, 2};
inline constexpr Pointer myfsprev{29, 2};
inline constexpr Pointer mzfsprev{31, 2};
inline constexpr Pointer mpnfsprev{33, 2};
inline constexpr Pointer mxofsprev{35, 2};
inline constexpr Pointer myofsprev{37, 2};
inline constexpr Pointer mzofsprev{39, 2};
inline constexpr Pointer mpofsprev{41, 2};

// hull, per side
inline constexpr Pointer mxihl{43, 2};
inline constexpr Pointer myihl{45, 2};
inline constexpr Pointer mzihl{47, 2};
inline constexpr Pointer mxchl{49, 2};
inline constexpr Pointer mychl{51, 2};
inline constexpr Pointer mzchl{53, 2};
inline constexpr Pointer mxfhl{55, 2};
inline constexpr Pointer myfhl{57, 2};
inline constexpr Pointer mzfhl{59, 2};
inline constexpr Pointer mxhl{61, 2};
inline constexpr Pointer myhl{63, 2};
inline constexpr Pointer mzhl{65, 2};
inline constexpr Pointer mxhlw{67, 2};
inline constexpr Pointer myhlw{69, 2};
inline constexpr Pointer mzhlw{71, 2};
inline constexpr Pointer muhl{73, 2};
inline constexpr Pointer mvhl{75, 2};
inline constexpr Pointer msshl{77, 2};
inline constexpr Pointer mtthl{79, 2};
// The seven names from here to mttdhl follow the order of mxhl, myhl, mzhl, muhl, mvhl, msshl and
// mtthl, but the distance changes on the way. It is 20 slots for the first three and 14 for the
// other four, since mxhlw, myhlw and mzhlw take six slots in between.
inline constexpr Pointer mxdhl{81, 2};
inline constexpr Pointer mydhl{83, 2};
inline constexpr Pointer mzdhl{85, 2};
inline constexpr Pointer mudhl{87, 2};
inline constexpr Pointer mvdhl{89, 2};
inline constexpr Pointer mssdhl{91, 2};
inline constexpr Pointer mttdhl{93, 2};
inline constexpr Pointer mpochl{95, 2};
inline constexpr Pointer mpnchl{97, 2};
inline constexpr Pointer mpohl{99, 2};
inline constexpr Pointer mpnhl{101, 2};
// Six names from here to metiwl, then the same six without the i from mxwl to metwl, in the same
// order and 12 slots further on: mxiwl at 103 pairs with mxwl at 115, metiwl at 113 with metwl at
// 125.
inline constexpr Pointer mxiwl{103, 2};
inline constexpr Pointer myiwl{105, 2};
inline constexpr Pointer mziwl{107, 2};
inline constexpr Pointer msiwl{109, 2};
inline constexpr Pointer mxsiwl{111, 2};
inline constexpr Pointer metiwl{113, 2};
inline constexpr Pointer mxwl{115, 2};
inline constexpr Pointer mywl{117, 2};
inline constexpr Pointer mzwl{119, 2};
inline constexpr Pointer mswl{121, 2};
inline constexpr Pointer mxswl{123, 2};
inline constexpr Pointer metwl{125, 2};
inline constexpr Pointer mdcorn{127, 2};
inline constexpr Pointer mdedge{129, 2};
inline constexpr Pointer mwcorn{131, 2};
// Fills slots 133 and 134 and is the last name with two sides before the run of single slots that
// begins at 135.
inline constexpr Pointer mwedge{133, 2};

// hull database
inline constexpr Pointer mxihdb{135};
// These entries have one slot and no side 2. Calling side(2) here would give 137, the slot of
// mzihdb, without any error.
inline constexpr Pointer myihdb{136};
inline constexpr Pointer mzihdb{137};
// 138-140: not assigned, keep 1
inline constexpr Pointer mxchdb{141};
// mxchdb, just before, starts at 141 and not at 138 because the three slots after mzihdb are
// listed in kUnassigned. The keel section has mxtkdb, mytkdb and mztkdb at the matching place,
// between mxikdb and mxckdb.
inline constexpr Pointer mychdb{142};
inline constexpr Pointer mzchdb{143};
inline constexpr Pointer msnxi{144};
inline constexpr Pointer msnyi{145};
inline constexpr Pointer msnzi{146};
inline constexpr Pointer msnx{147};
inline constexpr Pointer msny{148};
inline constexpr Pointer msnz{149};
inline constexpr Pointer msdsn{150};
inline constexpr Pointer msdis{151};
inline constexpr Pointer mlsrch{152};
// The eight single slots 153 to 160 are two groups of four in the same order, msim and then msjm,
// four apart: msimni at 153 pairs with msjmni at 157.
inline constexpr Pointer msimni{153};
inline constexpr Pointer msimnj{154};
inline constexpr Pointer msimxi{155};
inline constexpr Pointer msimxj{156};
inline constexpr Pointer msjmni{157};
inline constexpr Pointer msjmnj{158};
inline constexpr Pointer msjmxi{159};
inline constexpr Pointer msjmxj{160};
// Thirteen single slots, 161 to 173: four x, y, z groups in the order ci, c, ni, n, then mharea.
// The keel, bulb, rudder, forward rudder and wing sections also have thirteen such slots, but with
// the endings ct, cc, nt, nc.
inline constexpr Pointer mhxci{161};
inline constexpr Pointer mhyci{162};
inline constexpr Pointer mhzci{163};
inline constexpr Pointer mhxc{164};
inline constexpr Pointer mhyc{165};
inline constexpr Pointer mhzc{166};
inline constexpr Pointer mhxni{167};
inline constexpr Pointer mhyni{168};
inline constexpr Pointer mhzni{169};
inline constexpr Pointer mhxn{170};
inline constexpr Pointer mhyn{171};
inline constexpr Pointer mhzn{172};
inline constexpr Pointer mharea{173};

// cut-hull boundary
inline constexpr Pointer mxhtrm{174, 2};
// Two slots per name again. The run now starts at an even number, 174, where the free surface and
// hull runs started at odd ones, so whether a slot is odd or even does not tell its side.
inline constexpr Pointer myhtrm{176, 2};
inline constexpr Pointer mzhtrm{178, 2};
inline constexpr Pointer mshtrm{180, 2};
inline constexpr Pointer mxshtrm{182, 2};
inline constexpr Pointer methtrm{184, 2};

// keel
inline constexpr Pointer mxikl{186, 2};
// The keel section spans 106 slots, 186 to 291, and the rudder and forward rudder sections repeat
// its layout entry by entry. A rudder name is 226 slots after its keel counterpart and a forward
// rudder name 106 after that: mxikl 186, mxird 412, mxifr 518. Changing the size or order of an
// entry in one of them breaks this match.
inline constexpr Pointer myikl{188, 2};
inline constexpr Pointer mzikl{190, 2};
inline constexpr Pointer mxckl{192, 2};
inline constexpr Pointer myckl{194, 2};
inline constexpr Pointer mzckl{196, 2};
inline constexpr Pointer mxcklw{198, 2};
inline constexpr Pointer mycklw{200, 2};
inline constexpr Pointer mzcklw{202, 2};
// mxklt and mxtkl are different entries, at 204 and 210, and differ only in where the t stands.
// The other sections with such a pair, for example mxblt and mxtbl, keep the same order.
inline constexpr Pointer mxklt{204, 2};
inline constexpr Pointer myklt{206, 2};
inline constexpr Pointer mzklt{208, 2};
inline constexpr Pointer mxtkl{210, 2};
inline constexpr Pointer mytkl{212, 2};
inline constexpr Pointer mztkl{214, 2};
inline constexpr Pointer mukl{216, 2};
inline constexpr Pointer mvkl{218, 2};
inline constexpr Pointer mxkl{220, 2};
inline constexpr Pointer mykl{222, 2};
inline constexpr Pointer mzkl{224, 2};
inline constexpr Pointer mxdkl{226, 2};
inline constexpr Pointer mydkl{228, 2};
inline constexpr Pointer mzdkl{230, 2};
inline constexpr Pointer mxklw{232, 2};
inline constexpr Pointer myklw{234, 2};
inline constexpr Pointer mzklw{236, 2};
// Single slots start here, in the middle of the section, and run to mkarea at 259; names with two
// sides resume at 260. The db names go i, t, c, whereas the per-side names above go i, c and then
// t.
inline constexpr Pointer mxikdb{238};
inline constexpr Pointer myikdb{239};
inline constexpr Pointer mzikdb{240};
inline constexpr Pointer mxtkdb{241};
inline constexpr Pointer mytkdb{242};
inline constexpr Pointer mztkdb{243};
inline constexpr Pointer mxckdb{244};
inline constexpr Pointer myckdb{245};
inline constexpr Pointer mzckdb{246};
inline constexpr Pointer mkxct{247};
inline constexpr Pointer mkyct{248};
inline constexpr Pointer mkzct{249};
inline constexpr Pointer mkxcc{250};
inline constexpr Pointer mkycc{251};
inline constexpr Pointer mkzcc{252};
inline constexpr Pointer mkxnt{253};
inline constexpr Pointer mkynt{254};
inline constexpr Pointer mkznt{255};
inline constexpr Pointer mkxnc{256};
inline constexpr Pointer mkync{257};
inline constexpr Pointer mkznc{258};
inline constexpr Pointer mkarea{259};
inline constexpr Pointer mxhk{260, 2};
inline constexpr Pointer myhk{262, 2};
inline constexpr Pointer mzhk{264, 2};
inline constexpr Pointer mfhk{266, 2};
inline constexpr Pointer metkhk{268, 2};
inline constexpr Pointer mxsihk{270, 2};
inline constexpr Pointer metahk{272, 2};
inline constexpr Pointer mxhkt{274, 2};
inline constexpr Pointer myhkt{276, 2};
inline constexpr Pointer mzhkt{278, 2};
inline constexpr Pointer mxshkt{280, 2};
inline constexpr Pointer methkt{282, 2};
// Stands alone between two coordinate groups. Its two slots, 284 and 285, are its two sides and
// not an x and y pair.
inline constexpr Pointer mtkl{284, 2};
inline constexpr Pointer mxhkc{286, 2};
inline constexpr Pointer myhkc{288, 2};
inline constexpr Pointer mzhkc{290, 2};

// bulb
inline constexpr Pointer mxibl{292, 2};
// The bulb section, 292 to 362, has the same layout as the wing section 332 slots further on,
// including its unassigned slots: mxibl 292 and mxiwg 624, gaps at 326 and 658, mbarea 362 and
// mwarea 694.
inline constexpr Pointer myibl{294, 2};
inline constexpr Pointer mzibl{296, 2};
inline constexpr Pointer mxcbl{298, 2};
inline constexpr Pointer mycbl{300, 2};
inline constexpr Pointer mzcbl{302, 2};
inline constexpr Pointer mxblt{304, 2};
inline constexpr Pointer myblt{306, 2};
inline constexpr Pointer mzblt{308, 2};
inline constexpr Pointer mxtbl{310, 2};
inline constexpr Pointer mytbl{312, 2};
inline constexpr Pointer mztbl{314, 2};
inline constexpr Pointer mubl{316, 2};
inline constexpr Pointer mvbl{318, 2};
inline constexpr Pointer mxbl{320, 2};
inline constexpr Pointer mybl{322, 2};
inline constexpr Pointer mzbl{324, 2};
// 326-331: not assigned, keep 1
inline constexpr Pointer mxblw{332, 2};
// mxblw begins at 332 because 326 to 331 are left out. The keel section has mxdkl, mydkl and mzdkl
// at this place, between mzkl and mxklw.
inline constexpr Pointer myblw{334, 2};
inline constexpr Pointer mzblw{336, 2};
inline constexpr Pointer mxibdb{338};
inline constexpr Pointer myibdb{339};
inline constexpr Pointer mzibdb{340};
inline constexpr Pointer mxtbdb{341};
inline constexpr Pointer mytbdb{342};
inline constexpr Pointer mztbdb{343};
inline constexpr Pointer mxcbdb{344};
inline constexpr Pointer mycbdb{345};
inline constexpr Pointer mzcbdb{346};
inline constexpr Pointer mxfbdb{347};
inline constexpr Pointer myfbdb{348};
inline constexpr Pointer mzfbdb{349};
inline constexpr Pointer mbxct{350};
inline constexpr Pointer mbyct{351};
inline constexpr Pointer mbzct{352};
inline constexpr Pointer mbxcc{353};
inline constexpr Pointer mbycc{354};
inline constexpr Pointer mbzcc{355};
inline constexpr Pointer mbxnt{356};
inline constexpr Pointer mbynt{357};
inline constexpr Pointer mbznt{358};
inline constexpr Pointer mbxnc{359};
inline constexpr Pointer mbync{360};
inline constexpr Pointer mbznc{361};
inline constexpr Pointer mbarea{362};

// bulb base
inline constexpr Pointer mxibb{363, 2};
// Follows the bulb section 71 slots further on, from mxibb at 363 to mzibbdb at 411, gap included.
// It stops there, so there is no counterpart to the bulb names from mxtbdb to mbarea.
inline constexpr Pointer myibb{365, 2};
inline constexpr Pointer mzibb{367, 2};
inline constexpr Pointer mxcbb{369, 2};
inline constexpr Pointer mycbb{371, 2};
inline constexpr Pointer mzcbb{373, 2};
inline constexpr Pointer mxbbt{375, 2};
inline constexpr Pointer mybbt{377, 2};
inline constexpr Pointer mzbbt{379, 2};
inline constexpr Pointer mxtbb{381, 2};
inline constexpr Pointer mytbb{383, 2};
inline constexpr Pointer mztbb{385, 2};
inline constexpr Pointer mubb{387, 2};
inline constexpr Pointer mvbb{389, 2};
inline constexpr Pointer mxbb{391, 2};
inline constexpr Pointer mybb{393, 2};
inline constexpr Pointer mzbb{395, 2};
// 397-402: not assigned, keep 1
inline constexpr Pointer mxbbw{403, 2};
inline constexpr Pointer mybbw{405, 2};
inline constexpr Pointer mzbbw{407, 2};
inline constexpr Pointer mxibbdb{409};
inline constexpr Pointer myibbdb{410};
inline constexpr Pointer mzibbdb{411};

// rudder
inline constexpr Pointer mxird{412, 2};
// Same order as the keel section, shifted by 226, down to mzhrc at 516.
inline constexpr Pointer myird{414, 2};
inline constexpr Pointer mzird{416, 2};
inline constexpr Pointer mxcrd{418, 2};
inline constexpr Pointer mycrd{420, 2};
inline constexpr Pointer mzcrd{422, 2};
inline constexpr Pointer mxcrdw{424, 2};
inline constexpr Pointer mycrdw{426, 2};
inline constexpr Pointer mzcrdw{428, 2};
inline constexpr Pointer mxrdt{430, 2};
inline constexpr Pointer myrdt{432, 2};
inline constexpr Pointer mzrdt{434, 2};
inline constexpr Pointer mxtrd{436, 2};
inline constexpr Pointer mytrd{438, 2};
inline constexpr Pointer mztrd{440, 2};
inline constexpr Pointer murd{442, 2};
inline constexpr Pointer mvrd{444, 2};
inline constexpr Pointer mxrd{446, 2};
inline constexpr Pointer myrd{448, 2};
inline constexpr Pointer mzrd{450, 2};
inline constexpr Pointer mxdrd{452, 2};
inline constexpr Pointer mydrd{454, 2};
inline constexpr Pointer mzdrd{456, 2};
inline constexpr Pointer mxrdw{458, 2};
inline constexpr Pointer myrdw{460, 2};
inline constexpr Pointer mzrdw{462, 2};
inline constexpr Pointer mxirdb{464};
inline constexpr Pointer myirdb{465};
inline constexpr Pointer mzirdb{466};
inline constexpr Pointer mxtrdb{467};
inline constexpr Pointer mytrdb{468};
inline constexpr Pointer mztrdb{469};
inline constexpr Pointer mxcrdb{470};
inline constexpr Pointer mycrdb{471};
inline constexpr Pointer mzcrdb{472};
inline constexpr Pointer mrxct{473};
inline constexpr Pointer mryct{474};
inline constexpr Pointer mrzct{475};
inline constexpr Pointer mrxcc{476};
inline constexpr Pointer mrycc{477};
inline constexpr Pointer mrzcc{478};
inline constexpr Pointer mrxnt{479};
inline constexpr Pointer mrynt{480};
inline constexpr Pointer mrznt{481};
inline constexpr Pointer mrxnc{482};
inline constexpr Pointer mrync{483};
inline constexpr Pointer mrznc{484};
inline constexpr Pointer mrarea{485};
// Names with two sides resume here after the 22 single slots 464 to 485.
inline constexpr Pointer mxhr{486, 2};
inline constexpr Pointer myhr{488, 2};
inline constexpr Pointer mzhr{490, 2};
inline constexpr Pointer mfhr{492, 2};
inline constexpr Pointer metrhr{494, 2};
inline constexpr Pointer mxsihr{496, 2};
inline constexpr Pointer metahr{498, 2};
inline constexpr Pointer mxhrt{500, 2};
inline constexpr Pointer myhrt{502, 2};
inline constexpr Pointer mzhrt{504, 2};
inline constexpr Pointer mxshrt{506, 2};
inline constexpr Pointer methrt{508, 2};
inline constexpr Pointer mtrd{510, 2};
inline constexpr Pointer mxhrc{512, 2};
inline constexpr Pointer myhrc{514, 2};
inline constexpr Pointer mzhrc{516, 2};

// forward rudder
inline constexpr Pointer mxifr{518, 2};
// Same order as the rudder section, shifted by 106, down to mzhfc at 622.
inline constexpr Pointer myifr{520, 2};
inline constexpr Pointer mzifr{522, 2};
inline constexpr Pointer mxcfr{524, 2};
inline constexpr Pointer mycfr{526, 2};
inline constexpr Pointer mzcfr{528, 2};
inline constexpr Pointer mxcfrw{530, 2};
inline constexpr Pointer mycfrw{532, 2};
inline constexpr Pointer mzcfrw{534, 2};
inline constexpr Pointer mxfrt{536, 2};
inline constexpr Pointer myfrt{538, 2};
inline constexpr Pointer mzfrt{540, 2};
inline constexpr Pointer mxtfr{542, 2};
inline constexpr Pointer mytfr{544, 2};
inline constexpr Pointer mztfr{546, 2};
inline constexpr Pointer mufr{548, 2};
inline constexpr Pointer mvfr{550, 2};
inline constexpr Pointer mxfr{552, 2};
inline constexpr Pointer myfr{554, 2};
inline constexpr Pointer mzfr{556, 2};
inline constexpr Pointer mxdfr{558, 2};
inline constexpr Pointer mydfr{560, 2};
inline constexpr Pointer mzdfr{562, 2};
inline constexpr Pointer mxfrw{564, 2};
inline constexpr Pointer myfrw{566, 2};
inline constexpr Pointer mzfrw{568, 2};
inline constexpr Pointer mxifdb{570};
inline constexpr Pointer myifdb{571};
inline constexpr Pointer mzifdb{572};
inline constexpr Pointer mxtfdb{573};
inline constexpr Pointer mytfdb{574};
inline constexpr Pointer mztfdb{575};
inline constexpr Pointer mxcfdb{576};
inline constexpr Pointer mycfdb{577};
inline constexpr Pointer mzcfdb{578};
inline constexpr Pointer mfxct{579};
inline constexpr Pointer mfyct{580};
inline constexpr Pointer mfzct{581};
inline constexpr Pointer mfxcc{582};
inline constexpr Pointer mfycc{583};
inline constexpr Pointer mfzcc{584};
inline constexpr Pointer mfxnt{585};
inline constexpr Pointer mfynt{586};
inline constexpr Pointer mfznt{587};
inline constexpr Pointer mfxnc{588};
inline constexpr Pointer mfync{589};
inline constexpr Pointer mfznc{590};
inline constexpr Pointer mfarea{591};
inline constexpr Pointer mxhf{592, 2};
inline constexpr Pointer myhf{594, 2};
inline constexpr Pointer mzhf{596, 2};
inline constexpr Pointer mfhf{598, 2};
inline constexpr Pointer metfhf{600, 2};
inline constexpr Pointer mxsihf{602, 2};
inline constexpr Pointer metahf{604, 2};
inline constexpr Pointer mxhft{606, 2};
inline constexpr Pointer myhft{608, 2};
inline constexpr Pointer mzhft{610, 2};
inline constexpr Pointer mxshft{612, 2};
inline constexpr Pointer methft{614, 2};
inline constexpr Pointer mtfr{616, 2};
inline constexpr Pointer mxhfc{618, 2};
inline constexpr Pointer myhfc{620, 2};
inline constexpr Pointer mzhfc{622, 2};

// wing
inline constexpr Pointer mxiwg{624, 2};
inline constexpr Pointer myiwg{626, 2};
inline constexpr Pointer mziwg{628, 2};
inline constexpr Pointer mxcwg{630, 2};
inline constexpr Pointer mycwg{632, 2};
inline constexpr Pointer mzcwg{634, 2};
inline constexpr Pointer mxwgt{636, 2};
inline constexpr Pointer mywgt{638, 2};
inline constexpr Pointer mzwgt{640, 2};
inline constexpr Pointer mxtwg{642, 2};
inline constexpr Pointer mytwg{644, 2};
inline constexpr Pointer mztwg{646, 2};
inline constexpr Pointer muwg{648, 2};
inline constexpr Pointer mvwg{650, 2};
inline constexpr Pointer mxwg{652, 2};
inline constexpr Pointer mywg{654, 2};
inline constexpr Pointer mzwg{656, 2};
// 658-663: not assigned, keep 1
inline constexpr Pointer mxwgw{664, 2};
// The wing's gap, 658 to 663, precedes mxwgw at 664, just as the bulb's precedes mxblw.
inline constexpr Pointer mywgw{666, 2};
inline constexpr Pointer mzwgw{668, 2};
inline constexpr Pointer mxiwdb{670};
inline constexpr Pointer myiwdb{671};
inline constexpr Pointer mziwdb{672};
inline constexpr Pointer mxtwdb{673};
inline constexpr Pointer mytwdb{674};
inline constexpr Pointer mztwdb{675};
inline constexpr Pointer mxcwdb{676};
inline constexpr Pointer mycwdb{677};
inline constexpr Pointer mzcwdb{678};
inline constexpr Pointer mxfwdb{679};
inline constexpr Pointer myfwdb{680};
inline constexpr Pointer mzfwdb{681};
inline constexpr Pointer mwxct{682};
inline constexpr Pointer mwyct{683};
inline constexpr Pointer mwzct{684};
inline constexpr Pointer mwxcc{685};
inline constexpr Pointer mwycc{686};
inline constexpr Pointer mwzcc{687};
inline constexpr Pointer mwxnt{688};
inline constexpr Pointer mwynt{689};
inline constexpr Pointer mwznt{690};
inline constexpr Pointer mwxnc{691};
inline constexpr Pointer mwync{692};
inline constexpr Pointer mwznc{693};
inline constexpr Pointer mwarea{694};

// Trefftz-plane leading and trailing edges
inline constexpr Pointer mrfrle{695};
// Four groups of six single slots, starting at 695, 701, 707 and 713 with the stems mrfr, mrkl,
// mrnb and mrrd. Inside a group the order is le, te, the bare stem, then the same three with up,
// so an up entry is three slots after its partner: mrfr 697 and mrfrup 700.
inline constexpr Pointer mrfrte{696};
inline constexpr Pointer mrfr{697};
inline constexpr Pointer mrfrleup{698};
inline constexpr Pointer mrfrteup{699};
inline constexpr Pointer mrfrup{700};
inline constexpr Pointer mrklle{701};
inline constexpr Pointer mrklte{702};
inline constexpr Pointer mrkl{703};
inline constexpr Pointer mrklleup{704};
inline constexpr Pointer mrklteup{705};
inline constexpr Pointer mrklup{706};
inline constexpr Pointer mrnble{707};
inline constexpr Pointer mrnbte{708};
inline constexpr Pointer mrnb{709};
inline constexpr Pointer mrnbleup{710};
inline constexpr Pointer mrnbteup{711};
inline constexpr Pointer mrnbup{712};
inline constexpr Pointer mrrdle{713};
inline constexpr Pointer mrrdte{714};
inline constexpr Pointer mrrd{715};
inline constexpr Pointer mrrdleup{716};
inline constexpr Pointer mrrdteup{717};
inline constexpr Pointer mrrdup{718};

// wake baselines
inline constexpr Pointer mxkwb{719};
// Fifteen single slots in three groups of five, plain, up and dn, each five after the last: mxkwb
// 719, mxkwbup 724, mxkwbdn 729. The four bwb names that follow, 734 to 737, have no up or dn
// entries.
inline constexpr Pointer mykwb{720};
inline constexpr Pointer mzkwb{721};
inline constexpr Pointer mrkwb{722};
inline constexpr Pointer mekwb{723};
inline constexpr Pointer mxkwbup{724};
inline constexpr Pointer mykwbup{725};
inline constexpr Pointer mzkwbup{726};
inline constexpr Pointer mrkwbup{727};
inline constexpr Pointer mekwbup{728};
inline constexpr Pointer mxkwbdn{729};
inline constexpr Pointer mykwbdn{730};
inline constexpr Pointer mzkwbdn{731};
inline constexpr Pointer mrkwbdn{732};
inline constexpr Pointer mekwbdn{733};
inline constexpr Pointer mxbwb{734};
inline constexpr Pointer mybwb{735};
inline constexpr Pointer mzbwb{736};
inline constexpr Pointer mbbwb{737};

// wake networks
inline constexpr Pointer mxkw{738};
// Single and paired names mix in this section: the kw, fw and rw names have one slot each, the bw
// and ww names two. A triple of single names passed to side_grid therefore needs s = 1; with s = 2
// the slot taken for mxkw would be 739, which is mykw.
inline constexpr Pointer mykw{739};
inline constexpr Pointer mzkw{740};
inline constexpr Pointer mxbw{741, 2};
inline constexpr Pointer mybw{743, 2};
inline constexpr Pointer mzbw{745, 2};
inline constexpr Pointer mxww{747, 2};
inline constexpr Pointer myww{749, 2};
inline constexpr Pointer mzww{751, 2};
inline constexpr Pointer mxfw{753};
inline constexpr Pointer myfw{754};
inline constexpr Pointer mzfw{755};
inline constexpr Pointer mxrw{756};
inline constexpr Pointer myrw{757};
inline constexpr Pointer mzrw{758};

// foil-root junctions
inline constexpr Pointer mhlfs{759, 1, 24};    // 759-782: mhlfs(1) to mhlfs(24)
// Starts a block of 28 slots: ten members of two sides, 783 to 802, then four paired names up to
// 810. The mrtkl and mrtrd blocks repeat this pattern at 811 and 839, so each starts 28 slots
// after the one before.
inline constexpr Pointer mrtfr{783, 2, 10};    // 783-802: mrtfr(1) to mrtfr(10), per side
inline constexpr Pointer muprjfrhl{803, 2};
inline constexpr Pointer mvprjfrhl{805, 2};
inline constexpr Pointer muprjfrfs{807, 2};
inline constexpr Pointer mvprjfrfs{809, 2};
inline constexpr Pointer mrtkl{811, 2, 10};    // 811-830: mrtkl(1) to mrtkl(10), per side
inline constexpr Pointer muprjklhl{831, 2};
inline constexpr Pointer mvprjklhl{833, 2};
inline constexpr Pointer muprjklfs{835, 2};
inline constexpr Pointer mvprjklfs{837, 2};
inline constexpr Pointer mrtrd{839, 2, 10};    // 839-858: mrtrd(1) to mrtrd(10), per side
inline constexpr Pointer muprjrdhl{859, 2};
inline constexpr Pointer mvprjrdhl{861, 2};
inline constexpr Pointer muprjrdfs{863, 2};
inline constexpr Pointer mvprjrdfs{865, 2};
// Thirteen members of two sides make 26 slots, so the next name starts at 867 + 26 = 893. Member 5
// side 2 is 867 + 4 * 2 + 1 = 876.
inline constexpr Pointer mijfh{867, 2, 13};    // 867-892: mijfh(1) to mijfh(13), per side
// The nine msg names take the last 18 slots, three names for each of fr, kl and rd. The endings
// differ between them (sf, hf, hb, then hf, hb, ha, then hb, ha, sa), so the groups cannot be
// matched by position.
inline constexpr Pointer msgfrsf{893, 2};
inline constexpr Pointer msgfrhf{895, 2};
inline constexpr Pointer msgfrhb{897, 2};
inline constexpr Pointer msgklhf{899, 2};
inline constexpr Pointer msgklhb{901, 2};
inline constexpr Pointer msgklha{903, 2};
inline constexpr Pointer msgrdhb{905, 2};
inline constexpr Pointer msgrdha{907, 2};
// Ends at slot 910, which is kPointerSlots. A name added after this one needs a larger
// kPointerSlots as well as an entry in kAll.
inline constexpr Pointer msgrdsa{909, 2};

// Every name, in slot order.
inline constexpr Pointer kAll[] = {
    mxfs,
    myfs,
    mzfs,
    mxfsw,
    myfsw,
    mzfsw,
    mxofs,
    myofs,
    mzofs,
    mpofs,
    mpnfs,
    mtofsfr,
    mtofsrd,
    mxfsprev,
    myfsprev,
    mzfsprev,
    mpnfsprev,
    mxofsprev,
    myofsprev,
    mzofsprev,
    mpofsprev,
    mxihl,
    myihl,
    mzihl,
    mxchl,
    mychl,
    mzchl,
    mxfhl,
    myfhl,
    mzfhl,
    mxhl,
    myhl,
    mzhl,
    mxhlw,
    myhlw,
    mzhlw,
    muhl,
    mvhl,
    msshl,
    mtthl,
    mxdhl,
    mydhl,
    mzdhl,
    mudhl,
    mvdhl,
    mssdhl,
    mttdhl,
    mpochl,
    mpnchl,
    mpohl,
    mpnhl,
    mxiwl,
    myiwl,
    mziwl,
    msiwl,
    mxsiwl,
    metiwl,
    mxwl,
    mywl,
    mzwl,
    mswl,
    mxswl,
    metwl,
    mdcorn,
    mdedge,
    mwcorn,
    mwedge,
    mxihdb,
    myihdb,
    mzihdb,
    mxchdb,
    mychdb,
    mzchdb,
    msnxi,
    msnyi,
    msnzi,
    msnx,
    msny,
    msnz,
    msdsn,
    msdis,
    mlsrch,
    msimni,
    msimnj,
    msimxi,
    msimxj,
    msjmni,
    msjmnj,
    msjmxi,
    msjmxj,
    mhxci,
    mhyci,
    mhzci,
    mhxc,
    mhyc,
    mhzc,
    mhxni,
    mhyni,
    mhzni,
    mhxn,
    mhyn,
    mhzn,
    mharea,
    mxhtrm,
    myhtrm,
    mzhtrm,
    mshtrm,
    mxshtrm,
    methtrm,
    mxikl,
    myikl,
    mzikl,
    mxckl,
    myckl,
    mzckl,
    mxcklw,
    mycklw,
    mzcklw,
    mxklt,
    myklt,
    mzklt,
    mxtkl,
    mytkl,
    mztkl,
    mukl,
    mvkl,
    mxkl,
    mykl,
    mzkl,
    mxdkl,
    mydkl,
    mzdkl,
    mxklw,
    myklw,
    mzklw,
    mxikdb,
    myikdb,
    mzikdb,
    mxtkdb,
    mytkdb,
    mztkdb,
    mxckdb,
    myckdb,
    mzckdb,
    mkxct,
    mkyct,
    mkzct,
    mkxcc,
    mkycc,
    mkzcc,
    mkxnt,
    mkynt,
    mkznt,
    mkxnc,
    mkync,
    mkznc,
    mkarea,
    mxhk,
    myhk,
    mzhk,
    mfhk,
    metkhk,
    mxsihk,
    metahk,
    mxhkt,
    myhkt,
    mzhkt,
    mxshkt,
    methkt,
    mtkl,
    mxhkc,
    myhkc,
    mzhkc,
    mxibl,
    myibl,
    mzibl,
    mxcbl,
    mycbl,
    mzcbl,
    mxblt,
    myblt,
    mzblt,
    mxtbl,
    mytbl,
    mztbl,
    mubl,
    mvbl,
    mxbl,
    mybl,
    mzbl,
    mxblw,
    myblw,
    mzblw,
    mxibdb,
    myibdb,
    mzibdb,
    mxtbdb,
    mytbdb,
    mztbdb,
    mxcbdb,
    mycbdb,
    mzcbdb,
    mxfbdb,
    myfbdb,
    mzfbdb,
    mbxct,
    mbyct,
    mbzct,
    mbxcc,
    mbycc,
    mbzcc,
    mbxnt,
    mbynt,
    mbznt,
    mbxnc,
    mbync,
    mbznc,
    mbarea,
    mxibb,
    myibb,
    mzibb,
    mxcbb,
    mycbb,
    mzcbb,
    mxbbt,
    mybbt,
    mzbbt,
    mxtbb,
    mytbb,
    mztbb,
    mubb,
    mvbb,
    mxbb,
    mybb,
    mzbb,
    mxbbw,
    mybbw,
    mzbbw,
    mxibbdb,
    myibbdb,
    mzibbdb,
    mxird,
    myird,
    mzird,
    mxcrd,
    mycrd,
    mzcrd,
    mxcrdw,
    mycrdw,
    mzcrdw,
    mxrdt,
    myrdt,
    mzrdt,
    mxtrd,
    mytrd,
    mztrd,
    murd,
    mvrd,
    mxrd,
    myrd,
    mzrd,
    mxdrd,
    mydrd,
    mzdrd,
    mxrdw,
    myrdw,
    mzrdw,
    mxirdb,
    myirdb,
    mzirdb,
    mxtrdb,
    mytrdb,
    mztrdb,
    mxcrdb,
    mycrdb,
    mzcrdb,
    mrxct,
    mryct,
    mrzct,
    mrxcc,
    mrycc,
    mrzcc,
    mrxnt,
    mrynt,
    mrznt,
    mrxnc,
    mrync,
    mrznc,
    mrarea,
    mxhr,
    myhr,
    mzhr,
    mfhr,
    metrhr,
    mxsihr,
    metahr,
    mxhrt,
    myhrt,
    mzhrt,
    mxshrt,
    methrt,
    mtrd,
    mxhrc,
    myhrc,
    mzhrc,
    mxifr,
    myifr,
    mzifr,
    mxcfr,
    mycfr,
    mzcfr,
    mxcfrw,
    mycfrw,
    mzcfrw,
    mxfrt,
    myfrt,
    mzfrt,
    mxtfr,
    mytfr,
    mztfr,
    mufr,
    mvfr,
    mxfr,
    myfr,
    mzfr,
    mxdfr,
    mydfr,
    mzdfr,
    mxfrw,
    myfrw,
    mzfrw,
    mxifdb,
    myifdb,
    mzifdb,
    mxtfdb,
    mytfdb,
    mztfdb,
    mxcfdb,
    mycfdb,
    mzcfdb,
    mfxct,
    mfyct,
    mfzct,
    mfxcc,
    mfycc,
    mfzcc,
    mfxnt,
    mfynt,
    mfznt,
    mfxnc,
    mfync,
    mfznc,
    mfarea,
    mxhf,
    myhf,
    mzhf,
    mfhf,
    metfhf,
    mxsihf,
    metahf,
    mxhft,
    myhft,
    mzhft,
    mxshft,
    methft,
    mtfr,
    mxhfc,
    myhfc,
    mzhfc,
    mxiwg,
    myiwg,
    mziwg,
    mxcwg,
    mycwg,
    mzcwg,
    mxwgt,
    mywgt,
    mzwgt,
    mxtwg,
    mytwg,
    mztwg,
    muwg,
    mvwg,
    mxwg,
    mywg,
    mzwg,
    mxwgw,
    mywgw,
    mzwgw,
    mxiwdb,
    myiwdb,
    mziwdb,
    mxtwdb,
    mytwdb,
    mztwdb,
    mxcwdb,
    mycwdb,
    mzcwdb,
    mxfwdb,
    myfwdb,
    mzfwdb,
    mwxct,
    mwyct,
    mwzct,
    mwxcc,
    mwycc,
    mwzcc,
    mwxnt,
    mwynt,
    mwznt,
    mwxnc,
    mwync,
    mwznc,
    mwarea,
    mrfrle,
    mrfrte,
    mrfr,
    mrfrleup,
    mrfrteup,
    mrfrup,
    mrklle,
    mrklte,
    mrkl,
    mrklleup,
    mrklteup,
    mrklup,
    mrnble,
    mrnbte,
    mrnb,
    mrnbleup,
    mrnbteup,
    mrnbup,
    mrrdle,
    mrrdte,
    mrrd,
    mrrdleup,
    mrrdteup,
    mrrdup,
    mxkwb,
    mykwb,
    mzkwb,
    mrkwb,
    mekwb,
    mxkwbup,
    mykwbup,
    mzkwbup,
    mrkwbup,
    mekwbup,
    mxkwbdn,
    mykwbdn,
    mzkwbdn,
    mrkwbdn,
    mekwbdn,
    mxbwb,
    mybwb,
    mzbwb,
    mbbwb,
    mxkw,
    mykw,
    mzkw,
    mxbw,
    mybw,
    mzbw,
    mxww,
    myww,
    mzww,
    mxfw,
    myfw,
    mzfw,
    mxrw,
    myrw,
    mzrw,
    mhlfs,
    mrtfr,
    muprjfrhl,
    mvprjfrhl,
    muprjfrfs,
    mvprjfrfs,
    mrtkl,
    muprjklhl,
    mvprjklhl,
    muprjklfs,
    mvprjklfs,
    mrtrd,
    muprjrdhl,
    mvprjrdhl,
    muprjrdfs,
    mvprjrdfs,
    mijfh,
    msgfrsf,
    msgfrhf,
    msgfrhb,
    msgklhf,
    msgklhb,
    msgklha,
    msgrdhb,
    msgrdha,
    msgrdsa
};

// Slots that no name holds: they keep 1 for the whole run.
struct SlotRange {
  // Both ends belong to the range: {138, 140} is three slots.
  int first, last;
};
// Kept in ascending order because tiles_the_table walks it with a single index and never goes
// back. The four ranges hold 3 + 6 + 6 + 6 = 21 slots, which leaves 889 for the names. Giving one
// of these slots to a name means shortening or splitting its range here and placing the name in
// kAll at the matching position.
inline constexpr SlotRange kUnassigned[] = {{138, 140}, {326, 331}, {397, 402}, {658, 663}};

// True when the names and the unassigned ranges cover slots 1 to 910 once
// each, in order.
constexpr bool tiles_the_table() {
  // The lowest slot not yet accounted for. It starts at 1 because the table counts from 1.
  int next = 1;
  // Index of the first unassigned range that has not been passed yet.
  std::size_t gap = 0;
  // The check sees the names through kAll alone, so a newly declared name must be added there, in
  // slot order, to be covered. Before each name, a range that begins at the current slot is
  // skipped: after mzihdb next is 138, the first range moves it to 141, and that is where mxchdb
  // starts.
  for (const Pointer& p : kAll) {
    while (gap < std::size(kUnassigned) && kUnassigned[gap].first == next) next = kUnassigned[gap++].last + 1;
    // A first above next means slots that nobody claims, and one below next means an overlap or a
    // name out of order. The tests on sides and count also make slots() at least 1, so next moves
    // forward with each name.
    if (p.first != next || p.sides < 1 || p.sides > 2 || p.count < 1) return false;
    // Steps over the whole block, sides and members together: for mrtfr, 783 + 2 * 10 = 803, the
    // start of muprjfrhl.
    next += p.slots();
  }
  while (gap < std::size(kUnassigned) && kUnassigned[gap].first == next) next = kUnassigned[gap++].last + 1;
  // After the last slot next must be 911. The test on gap catches a range that was never reached,
  // for instance one that begins inside the slots of a name: next never equals its first, so it
  // and the ranges behind it stay uncounted.
  return next == kPointerSlots + 1 && gap == std::size(kUnassigned);
}
// Evaluated by the compiler, so a wrong slot number, a name left out of kAll in the middle of the
// table or a stale range stops the build instead of letting two arrays share a pointer at run
// time.
static_assert(tiles_the_table(), "every slot of the pointer table belongs to exactly one name");

}  // namespace ptr
}  // namespace tornev
