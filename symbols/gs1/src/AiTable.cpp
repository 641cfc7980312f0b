// Generated from GS1's Barcode Syntax Dictionary (Apache License 2.0, GS1 AISBL) by
// symbols/gs1/generate/GenerateAiTable.cpp. Do not edit: the README's "GS1 table" says how to make
// it again from a new release.
// Release: gs1/gs1-syntax-dictionary commit ff2eb4b (2026-07-27): the 2026-01-27 release's formats with the updated (03) pairings
#include "gs1/AiTable.h"

namespace gs1 {

namespace {

using enum CharSet;
using enum Lint;

constexpr Component kComponents[] = {
    {Digits, 18, 18, false, {CheckDigit, CompanyPrefixAt2}}, // 00
    {Digits, 14, 14, false, {CheckDigit, CompanyPrefixAt2}}, // 01
    {Digits, 14, 14, false, {CheckDigit, CompanyPrefixAt2}}, // 02
    {Digits, 14, 14, false, {CheckDigit, CompanyPrefixAt2}}, // 03
    {Cset82, 1, 20, false, {}}, // 10
    {Digits, 6, 6, false, {DateOrMonth}}, // 11
    {Digits, 6, 6, false, {DateOrMonth}}, // 12
    {Digits, 6, 6, false, {DateOrMonth}}, // 13
    {Digits, 6, 6, false, {DateOrMonth}}, // 15
    {Digits, 6, 6, false, {DateOrMonth}}, // 16
    {Digits, 6, 6, false, {DateOrMonth}}, // 17
    {Digits, 2, 2, false, {}}, // 20
    {Cset82, 1, 20, false, {}}, // 21
    {Cset82, 1, 20, false, {}}, // 22
    {Cset82, 1, 28, false, {}}, // 235
    {Cset82, 1, 30, false, {}}, // 240
    {Cset82, 1, 30, false, {}}, // 241
    {Digits, 1, 6, false, {}}, // 242
    {Cset82, 1, 20, false, {}}, // 243
    {Cset82, 1, 30, false, {}}, // 250
    {Cset82, 1, 30, false, {}}, // 251
    {Digits, 13, 13, false, {CheckDigit, CompanyPrefixAt1}}, // 253
    {Cset82, 1, 17, true, {}}, // 253
    {Cset82, 1, 20, false, {}}, // 254
    {Digits, 13, 13, false, {CheckDigit, CompanyPrefixAt1}}, // 255
    {Digits, 1, 12, true, {}}, // 255
    {Digits, 1, 8, false, {}}, // 30
    {Digits, 6, 6, false, {}}, // 3100
    {Digits, 6, 6, false, {}}, // 3110
    {Digits, 6, 6, false, {}}, // 3120
    {Digits, 6, 6, false, {}}, // 3130
    {Digits, 6, 6, false, {}}, // 3140
    {Digits, 6, 6, false, {}}, // 3150
    {Digits, 6, 6, false, {}}, // 3160
    {Digits, 6, 6, false, {}}, // 3200
    {Digits, 6, 6, false, {}}, // 3210
    {Digits, 6, 6, false, {}}, // 3220
    {Digits, 6, 6, false, {}}, // 3230
    {Digits, 6, 6, false, {}}, // 3240
    {Digits, 6, 6, false, {}}, // 3250
    {Digits, 6, 6, false, {}}, // 3260
    {Digits, 6, 6, false, {}}, // 3270
    {Digits, 6, 6, false, {}}, // 3280
    {Digits, 6, 6, false, {}}, // 3290
    {Digits, 6, 6, false, {}}, // 3300
    {Digits, 6, 6, false, {}}, // 3310
    {Digits, 6, 6, false, {}}, // 3320
    {Digits, 6, 6, false, {}}, // 3330
    {Digits, 6, 6, false, {}}, // 3340
    {Digits, 6, 6, false, {}}, // 3350
    {Digits, 6, 6, false, {}}, // 3360
    {Digits, 6, 6, false, {}}, // 3370
    {Digits, 6, 6, false, {}}, // 3400
    {Digits, 6, 6, false, {}}, // 3410
    {Digits, 6, 6, false, {}}, // 3420
    {Digits, 6, 6, false, {}}, // 3430
    {Digits, 6, 6, false, {}}, // 3440
    {Digits, 6, 6, false, {}}, // 3450
    {Digits, 6, 6, false, {}}, // 3460
    {Digits, 6, 6, false, {}}, // 3470
    {Digits, 6, 6, false, {}}, // 3480
    {Digits, 6, 6, false, {}}, // 3490
    {Digits, 6, 6, false, {}}, // 3500
    {Digits, 6, 6, false, {}}, // 3510
    {Digits, 6, 6, false, {}}, // 3520
    {Digits, 6, 6, false, {}}, // 3530
    {Digits, 6, 6, false, {}}, // 3540
    {Digits, 6, 6, false, {}}, // 3550
    {Digits, 6, 6, false, {}}, // 3560
    {Digits, 6, 6, false, {}}, // 3570
    {Digits, 6, 6, false, {}}, // 3600
    {Digits, 6, 6, false, {}}, // 3610
    {Digits, 6, 6, false, {}}, // 3620
    {Digits, 6, 6, false, {}}, // 3630
    {Digits, 6, 6, false, {}}, // 3640
    {Digits, 6, 6, false, {}}, // 3650
    {Digits, 6, 6, false, {}}, // 3660
    {Digits, 6, 6, false, {}}, // 3670
    {Digits, 6, 6, false, {}}, // 3680
    {Digits, 6, 6, false, {}}, // 3690
    {Digits, 1, 8, false, {}}, // 37
    {Digits, 1, 15, false, {}}, // 3900
    {Digits, 3, 3, false, {Currency}}, // 3910
    {Digits, 1, 15, false, {}}, // 3910
    {Digits, 1, 15, false, {}}, // 3920
    {Digits, 3, 3, false, {Currency}}, // 3930
    {Digits, 1, 15, false, {}}, // 3930
    {Digits, 4, 4, false, {}}, // 3940
    {Digits, 6, 6, false, {}}, // 3950
    {Cset82, 1, 30, false, {}}, // 400
    {Cset82, 1, 30, false, {CompanyPrefixAt1}}, // 401
    {Digits, 17, 17, false, {CheckDigit, CompanyPrefixAt1}}, // 402
    {Cset82, 1, 30, false, {}}, // 403
    {Digits, 13, 13, false, {CheckDigit, CompanyPrefixAt1}}, // 410
    {Digits, 13, 13, false, {CheckDigit, CompanyPrefixAt1}}, // 411
    {Digits, 13, 13, false, {CheckDigit, CompanyPrefixAt1}}, // 412
    {Digits, 13, 13, false, {CheckDigit, CompanyPrefixAt1}}, // 413
    {Digits, 13, 13, false, {CheckDigit, CompanyPrefixAt1}}, // 414
    {Digits, 13, 13, false, {CheckDigit, CompanyPrefixAt1}}, // 415
    {Digits, 13, 13, false, {CheckDigit, CompanyPrefixAt1}}, // 416
    {Digits, 13, 13, false, {CheckDigit, CompanyPrefixAt1}}, // 417
    {Cset82, 1, 20, false, {}}, // 420
    {Digits, 3, 3, false, {Country}}, // 421
    {Cset82, 1, 9, false, {}}, // 421
    {Digits, 3, 3, false, {Country}}, // 422
    {Digits, 3, 3, false, {Country}}, // 423
    {Digits, 3, 3, true, {Country}}, // 423
    {Digits, 3, 3, true, {Country}}, // 423
    {Digits, 3, 3, true, {Country}}, // 423
    {Digits, 3, 3, true, {Country}}, // 423
    {Digits, 3, 3, false, {Country}}, // 424
    {Digits, 3, 3, false, {Country}}, // 425
    {Digits, 3, 3, true, {Country}}, // 425
    {Digits, 3, 3, true, {Country}}, // 425
    {Digits, 3, 3, true, {Country}}, // 425
    {Digits, 3, 3, true, {Country}}, // 425
    {Digits, 3, 3, false, {Country}}, // 426
    {Cset82, 1, 3, false, {}}, // 427
    {Cset82, 1, 35, false, {PercentEncoded}}, // 4300
    {Cset82, 1, 35, false, {PercentEncoded}}, // 4301
    {Cset82, 1, 70, false, {PercentEncoded}}, // 4302
    {Cset82, 1, 70, false, {PercentEncoded}}, // 4303
    {Cset82, 1, 70, false, {PercentEncoded}}, // 4304
    {Cset82, 1, 70, false, {PercentEncoded}}, // 4305
    {Cset82, 1, 70, false, {PercentEncoded}}, // 4306
    {Cset82, 2, 2, false, {CountryAlpha2}}, // 4307
    {Cset82, 1, 30, false, {}}, // 4308
    {Digits, 10, 10, false, {Latitude}}, // 4309
    {Digits, 10, 10, false, {Longitude}}, // 4309
    {Cset82, 1, 35, false, {PercentEncoded}}, // 4310
    {Cset82, 1, 35, false, {PercentEncoded}}, // 4311
    {Cset82, 1, 70, false, {PercentEncoded}}, // 4312
    {Cset82, 1, 70, false, {PercentEncoded}}, // 4313
    {Cset82, 1, 70, false, {PercentEncoded}}, // 4314
    {Cset82, 1, 70, false, {PercentEncoded}}, // 4315
    {Cset82, 1, 70, false, {PercentEncoded}}, // 4316
    {Cset82, 2, 2, false, {CountryAlpha2}}, // 4317
    {Cset82, 1, 20, false, {}}, // 4318
    {Cset82, 1, 30, false, {}}, // 4319
    {Cset82, 1, 35, false, {PercentEncoded}}, // 4320
    {Digits, 1, 1, false, {YesNo}}, // 4321
    {Digits, 1, 1, false, {YesNo}}, // 4322
    {Digits, 1, 1, false, {YesNo}}, // 4323
    {Digits, 6, 6, false, {DateOrMonth}}, // 4324
    {Digits, 4, 4, false, {HourMinute}}, // 4324
    {Digits, 6, 6, false, {DateOrMonth}}, // 4325
    {Digits, 4, 4, false, {HourMinute}}, // 4325
    {Digits, 6, 6, false, {Date}}, // 4326
    {Digits, 6, 6, false, {}}, // 4330
    {Cset82, 1, 1, true, {Hyphen}}, // 4330
    {Digits, 6, 6, false, {}}, // 4331
    {Cset82, 1, 1, true, {Hyphen}}, // 4331
    {Digits, 6, 6, false, {}}, // 4332
    {Cset82, 1, 1, true, {Hyphen}}, // 4332
    {Digits, 6, 6, false, {}}, // 4333
    {Cset82, 1, 1, true, {Hyphen}}, // 4333
    {Digits, 13, 13, false, {}}, // 7001
    {Cset82, 1, 30, false, {}}, // 7002
    {Digits, 6, 6, false, {Date}}, // 7003
    {Digits, 4, 4, false, {HourMinute}}, // 7003
    {Digits, 1, 4, false, {}}, // 7004
    {Cset82, 1, 12, false, {}}, // 7005
    {Digits, 6, 6, false, {Date}}, // 7006
    {Digits, 6, 6, false, {Date}}, // 7007
    {Digits, 6, 6, true, {Date}}, // 7007
    {Cset82, 1, 3, false, {}}, // 7008
    {Cset82, 1, 10, false, {}}, // 7009
    {Cset82, 1, 2, false, {}}, // 7010
    {Digits, 6, 6, false, {Date}}, // 7011
    {Digits, 4, 4, true, {HourMinute}}, // 7011
    {Cset82, 1, 20, false, {}}, // 7020
    {Cset82, 1, 20, false, {}}, // 7021
    {Cset82, 1, 20, false, {}}, // 7022
    {Cset82, 1, 30, false, {CompanyPrefixAt1}}, // 7023
    {Digits, 3, 3, false, {CountryOr999}}, // 7030
    {Cset82, 1, 27, false, {}}, // 7030
    {Digits, 3, 3, false, {CountryOr999}}, // 7031
    {Cset82, 1, 27, false, {}}, // 7031
    {Digits, 3, 3, false, {CountryOr999}}, // 7032
    {Cset82, 1, 27, false, {}}, // 7032
    {Digits, 3, 3, false, {CountryOr999}}, // 7033
    {Cset82, 1, 27, false, {}}, // 7033
    {Digits, 3, 3, false, {CountryOr999}}, // 7034
    {Cset82, 1, 27, false, {}}, // 7034
    {Digits, 3, 3, false, {CountryOr999}}, // 7035
    {Cset82, 1, 27, false, {}}, // 7035
    {Digits, 3, 3, false, {CountryOr999}}, // 7036
    {Cset82, 1, 27, false, {}}, // 7036
    {Digits, 3, 3, false, {CountryOr999}}, // 7037
    {Cset82, 1, 27, false, {}}, // 7037
    {Digits, 3, 3, false, {CountryOr999}}, // 7038
    {Cset82, 1, 27, false, {}}, // 7038
    {Digits, 3, 3, false, {CountryOr999}}, // 7039
    {Cset82, 1, 27, false, {}}, // 7039
    {Digits, 1, 1, false, {}}, // 7040
    {Cset82, 1, 1, false, {}}, // 7040
    {Cset82, 1, 1, false, {}}, // 7040
    {Cset82, 1, 1, false, {ImporterIndex}}, // 7040
    {Cset82, 1, 4, false, {PackageType}}, // 7041
    {Cset82, 1, 20, false, {}}, // 710
    {Cset82, 1, 20, false, {}}, // 711
    {Cset82, 1, 20, false, {}}, // 712
    {Cset82, 1, 20, false, {}}, // 713
    {Cset82, 1, 20, false, {}}, // 714
    {Cset82, 1, 20, false, {}}, // 715
    {Cset82, 1, 20, false, {}}, // 716
    {Cset82, 1, 20, false, {}}, // 717
    {Cset82, 2, 2, false, {}}, // 7230
    {Cset82, 1, 28, false, {}}, // 7230
    {Cset82, 2, 2, false, {}}, // 7231
    {Cset82, 1, 28, false, {}}, // 7231
    {Cset82, 2, 2, false, {}}, // 7232
    {Cset82, 1, 28, false, {}}, // 7232
    {Cset82, 2, 2, false, {}}, // 7233
    {Cset82, 1, 28, false, {}}, // 7233
    {Cset82, 2, 2, false, {}}, // 7234
    {Cset82, 1, 28, false, {}}, // 7234
    {Cset82, 2, 2, false, {}}, // 7235
    {Cset82, 1, 28, false, {}}, // 7235
    {Cset82, 2, 2, false, {}}, // 7236
    {Cset82, 1, 28, false, {}}, // 7236
    {Cset82, 2, 2, false, {}}, // 7237
    {Cset82, 1, 28, false, {}}, // 7237
    {Cset82, 2, 2, false, {}}, // 7238
    {Cset82, 1, 28, false, {}}, // 7238
    {Cset82, 2, 2, false, {}}, // 7239
    {Cset82, 1, 28, false, {}}, // 7239
    {Cset82, 1, 20, false, {}}, // 7240
    {Digits, 2, 2, false, {MediaType}}, // 7241
    {Cset82, 1, 25, false, {}}, // 7242
    {Digits, 8, 8, false, {LongDate}}, // 7250
    {Digits, 8, 8, false, {LongDate}}, // 7251
    {Digits, 4, 4, false, {HourMinute}}, // 7251
    {Digits, 1, 1, false, {BiologicalSex}}, // 7252
    {Cset82, 1, 40, false, {PercentEncoded}}, // 7253
    {Cset82, 1, 40, false, {PercentEncoded}}, // 7254
    {Cset82, 1, 10, false, {}}, // 7255
    {Cset82, 1, 90, false, {PercentEncoded}}, // 7256
    {Cset82, 1, 70, false, {PercentEncoded}}, // 7257
    {Cset82, 3, 3, false, {PositionInSequence}}, // 7258
    {Cset82, 1, 40, false, {PercentEncoded}}, // 7259
    {Digits, 4, 4, false, {NonZero}}, // 8001
    {Digits, 5, 5, false, {NonZero}}, // 8001
    {Digits, 3, 3, false, {NonZero}}, // 8001
    {Digits, 1, 1, false, {Winding}}, // 8001
    {Digits, 1, 1, false, {}}, // 8001
    {Cset82, 1, 20, false, {}}, // 8002
    {Digits, 1, 1, false, {Zero}}, // 8003
    {Digits, 13, 13, false, {CheckDigit, CompanyPrefixAt1}}, // 8003
    {Cset82, 1, 16, true, {}}, // 8003
    {Cset82, 1, 30, false, {CompanyPrefixAt1}}, // 8004
    {Digits, 6, 6, false, {}}, // 8005
    {Digits, 14, 14, false, {CheckDigit, CompanyPrefixAt2}}, // 8006
    {Digits, 4, 4, false, {PieceOfTotal}}, // 8006
    {Cset82, 1, 34, false, {Iban}}, // 8007
    {Digits, 6, 6, false, {Date}}, // 8008
    {Digits, 2, 2, false, {Hour}}, // 8008
    {Digits, 2, 2, true, {Minute}}, // 8008
    {Digits, 2, 2, true, {Second}}, // 8008
    {Cset82, 1, 50, false, {}}, // 8009
    {Cset39, 1, 30, false, {CompanyPrefixAt1}}, // 8010
    {Digits, 1, 12, false, {NoZeroPrefix}}, // 8011
    {Cset82, 1, 20, false, {}}, // 8012
    {Cset82, 1, 25, false, {CheckPair, CompanyPrefixAt1}}, // 8013
    {Cset82, 1, 25, false, {CheckPair, CompanyPrefixAt1, HasNonDigit}}, // 8014
    {Digits, 18, 18, false, {CheckDigit, CompanyPrefixAt1}}, // 8017
    {Digits, 18, 18, false, {CheckDigit, CompanyPrefixAt1}}, // 8018
    {Digits, 1, 10, false, {}}, // 8019
    {Cset82, 1, 25, false, {}}, // 8020
    {Digits, 14, 14, false, {CheckDigit, CompanyPrefixAt2}}, // 8026
    {Digits, 4, 4, false, {PieceOfTotal}}, // 8026
    {Base64Url, 1, 90, false, {}}, // 8030
    {Digits, 15, 15, false, {}}, // 8040
    {Digits, 15, 15, false, {}}, // 8041
    {Digits, 32, 32, false, {}}, // 8042
    {Digits, 18, 18, false, {}}, // 8043
    {Digits, 1, 2, true, {}}, // 8043
    {Cset82, 1, 70, false, {CouponCode}}, // 8110
    {Digits, 4, 4, false, {}}, // 8111
    {Cset82, 1, 70, false, {CouponOffer}}, // 8112
    {Cset82, 1, 70, false, {}}, // 8200
    {Cset82, 1, 30, false, {}}, // 90
    {Cset82, 1, 90, false, {}}, // 91
};

constexpr Pattern kPatterns[] = {
    "255",
    "37",
    "37",
    "01",
    "03",
    "01",
    "02",
    "37",
    "235",
    "01",
    "02",
    "03",
    "8006",
    "8026",
    "01",
    "02",
    "03",
    "8006",
    "8026",
    "8020",
    "01",
    "02",
    "03",
    "8006",
    "8026",
    "01",
    "02",
    "03",
    "8006",
    "8026",
    "01",
    "02",
    "03",
    "8006",
    "8026",
    "01",
    "02",
    "03",
    "255",
    "8006",
    "8026",
    "01",
    "02",
    "03",
    "8006",
    "8026",
    "01",
    "03",
    "8006",
    "235",
    "01",
    "01",
    "01",
    "02",
    "03",
    "8006",
    "8026",
    "01",
    "02",
    "03",
    "8006",
    "8026",
    "01",
    "02",
    "8006",
    "8026",
    "01",
    "03",
    "01",
    "21",
    "03",
    "21",
    "8006",
    "21",
    "01",
    "03",
    "8006",
    "414",
    "01",
    "02",
    "415",
    "8006",
    "8020",
    "8026",
    "01",
    "02",
    "01",
    "02",
    "310n",
    "01",
    "02",
    "311n",
    "01",
    "02",
    "312n",
    "01",
    "02",
    "313n",
    "01",
    "02",
    "314n",
    "01",
    "02",
    "315n",
    "01",
    "02",
    "316n",
    "01",
    "02",
    "320n",
    "01",
    "02",
    "321n",
    "01",
    "02",
    "322n",
    "01",
    "02",
    "323n",
    "01",
    "02",
    "324n",
    "01",
    "02",
    "325n",
    "01",
    "02",
    "326n",
    "01",
    "02",
    "327n",
    "01",
    "02",
    "328n",
    "01",
    "02",
    "329n",
    "00",
    "01",
    "330n",
    "00",
    "01",
    "331n",
    "00",
    "01",
    "332n",
    "00",
    "01",
    "333n",
    "00",
    "01",
    "334n",
    "00",
    "01",
    "335n",
    "00",
    "01",
    "336n",
    "01",
    "337n",
    "00",
    "01",
    "340n",
    "00",
    "01",
    "341n",
    "00",
    "01",
    "342n",
    "00",
    "01",
    "343n",
    "00",
    "01",
    "344n",
    "00",
    "01",
    "345n",
    "00",
    "01",
    "346n",
    "00",
    "01",
    "347n",
    "00",
    "01",
    "348n",
    "00",
    "01",
    "349n",
    "01",
    "02",
    "350n",
    "01",
    "02",
    "351n",
    "01",
    "02",
    "352n",
    "00",
    "01",
    "353n",
    "00",
    "01",
    "354n",
    "00",
    "01",
    "355n",
    "01",
    "02",
    "356n",
    "01",
    "02",
    "357n",
    "01",
    "02",
    "360n",
    "01",
    "02",
    "361n",
    "00",
    "01",
    "362n",
    "00",
    "01",
    "363n",
    "01",
    "02",
    "364n",
    "01",
    "02",
    "365n",
    "01",
    "02",
    "366n",
    "00",
    "01",
    "367n",
    "00",
    "01",
    "368n",
    "00",
    "01",
    "369n",
    "00",
    "02",
    "00",
    "8026",
    "255",
    "8020",
    "390n",
    "391n",
    "394n",
    "8111",
    "8020",
    "391n",
    "01",
    "30",
    "01",
    "31nn",
    "01",
    "32nn",
    "01",
    "35nn",
    "01",
    "36nn",
    "392n",
    "393n",
    "30",
    "31nn",
    "32nn",
    "35nn",
    "36nn",
    "393n",
    "255",
    "394n",
    "8111",
    "30",
    "31nn",
    "32nn",
    "35nn",
    "36nn",
    "392n",
    "393n",
    "395n",
    "8005",
    "00",
    "8020",
    "421",
    "4307",
    "01",
    "02",
    "03",
    "8006",
    "8026",
    "426",
    "01",
    "02",
    "03",
    "426",
    "01",
    "02",
    "03",
    "426",
    "01",
    "02",
    "03",
    "426",
    "01",
    "02",
    "03",
    "01",
    "422",
    "02",
    "422",
    "03",
    "422",
    "00",
    "00",
    "00",
    "4302",
    "00",
    "00",
    "00",
    "00",
    "00",
    "00",
    "00",
    "00",
    "00",
    "4312",
    "00",
    "00",
    "00",
    "00",
    "00",
    "00",
    "00",
    "00",
    "00",
    "00",
    "00",
    "00",
    "00",
    "00",
    "4331",
    "00",
    "4330",
    "00",
    "4333",
    "00",
    "4332",
    "01",
    "02",
    "8006",
    "8026",
    "01",
    "02",
    "01",
    "02",
    "03",
    "01",
    "10",
    "03",
    "10",
    "01",
    "02",
    "01",
    "02",
    "01",
    "02",
    "01",
    "02",
    "01",
    "02",
    "01",
    "02",
    "03",
    "01",
    "02",
    "03",
    "01",
    "416",
    "03",
    "416",
    "8006",
    "416",
    "01",
    "03",
    "8006",
    "01",
    "7021",
    "03",
    "7021",
    "8006",
    "7021",
    "01",
    "02",
    "01",
    "02",
    "01",
    "02",
    "01",
    "02",
    "01",
    "02",
    "01",
    "02",
    "01",
    "02",
    "01",
    "02",
    "01",
    "02",
    "01",
    "02",
    "00",
    "01",
    "01",
    "01",
    "01",
    "01",
    "01",
    "01",
    "01",
    "01",
    "8004",
    "01",
    "8004",
    "01",
    "8004",
    "01",
    "8004",
    "01",
    "8004",
    "01",
    "8004",
    "01",
    "8004",
    "01",
    "8004",
    "01",
    "8004",
    "01",
    "8004",
    "01",
    "8006",
    "03",
    "8017",
    "8018",
    "8017",
    "8018",
    "8018",
    "7251",
    "8018",
    "7250",
    "8018",
    "8017",
    "8018",
    "7256",
    "7259",
    "8017",
    "8018",
    "7256",
    "7259",
    "8017",
    "8018",
    "7256",
    "7259",
    "8017",
    "8018",
    "8018",
    "8018",
    "7259",
    "8018",
    "7256",
    "01",
    "01",
    "02",
    "01",
    "03",
    "37",
    "415",
    "01",
    "02",
    "03",
    "00",
    "01",
    "03",
    "8010",
    "01",
    "03",
    "8006",
    "01",
    "8018",
    "8017",
    "8017",
    "8018",
    "415",
    "37",
    "02",
    "03",
    "8006",
    "00",
    "01",
    "21",
    "03",
    "21",
    "253",
    "255",
    "8003",
    "8004",
    "8006",
    "21",
    "8010",
    "8011",
    "8017",
    "8018",
    "01",
    "21",
    "01",
    "21",
    "8040",
    "01",
    "21",
    "8040",
    "01",
    "21",
    "8040",
    "255",
    "01",
};

constexpr Alternative kAlternatives[] = {
    {{kPatterns + 2, 1}},
    {{kPatterns + 9, 1}},
    {{kPatterns + 10, 1}},
    {{kPatterns + 11, 1}},
    {{kPatterns + 12, 1}},
    {{kPatterns + 13, 1}},
    {{kPatterns + 14, 1}},
    {{kPatterns + 15, 1}},
    {{kPatterns + 16, 1}},
    {{kPatterns + 17, 1}},
    {{kPatterns + 18, 1}},
    {{kPatterns + 19, 1}},
    {{kPatterns + 20, 1}},
    {{kPatterns + 21, 1}},
    {{kPatterns + 22, 1}},
    {{kPatterns + 23, 1}},
    {{kPatterns + 24, 1}},
    {{kPatterns + 25, 1}},
    {{kPatterns + 26, 1}},
    {{kPatterns + 27, 1}},
    {{kPatterns + 28, 1}},
    {{kPatterns + 29, 1}},
    {{kPatterns + 30, 1}},
    {{kPatterns + 31, 1}},
    {{kPatterns + 32, 1}},
    {{kPatterns + 33, 1}},
    {{kPatterns + 34, 1}},
    {{kPatterns + 35, 1}},
    {{kPatterns + 36, 1}},
    {{kPatterns + 37, 1}},
    {{kPatterns + 38, 1}},
    {{kPatterns + 39, 1}},
    {{kPatterns + 40, 1}},
    {{kPatterns + 41, 1}},
    {{kPatterns + 42, 1}},
    {{kPatterns + 43, 1}},
    {{kPatterns + 44, 1}},
    {{kPatterns + 45, 1}},
    {{kPatterns + 46, 1}},
    {{kPatterns + 47, 1}},
    {{kPatterns + 48, 1}},
    {{kPatterns + 50, 1}},
    {{kPatterns + 51, 1}},
    {{kPatterns + 52, 1}},
    {{kPatterns + 53, 1}},
    {{kPatterns + 54, 1}},
    {{kPatterns + 55, 1}},
    {{kPatterns + 56, 1}},
    {{kPatterns + 57, 1}},
    {{kPatterns + 58, 1}},
    {{kPatterns + 59, 1}},
    {{kPatterns + 60, 1}},
    {{kPatterns + 61, 1}},
    {{kPatterns + 62, 1}},
    {{kPatterns + 63, 1}},
    {{kPatterns + 64, 1}},
    {{kPatterns + 65, 1}},
    {{kPatterns + 66, 1}},
    {{kPatterns + 67, 1}},
    {{kPatterns + 68, 2}},
    {{kPatterns + 70, 2}},
    {{kPatterns + 72, 2}},
    {{kPatterns + 74, 1}},
    {{kPatterns + 75, 1}},
    {{kPatterns + 76, 1}},
    {{kPatterns + 77, 1}},
    {{kPatterns + 84, 1}},
    {{kPatterns + 85, 1}},
    {{kPatterns + 86, 1}},
    {{kPatterns + 87, 1}},
    {{kPatterns + 89, 1}},
    {{kPatterns + 90, 1}},
    {{kPatterns + 92, 1}},
    {{kPatterns + 93, 1}},
    {{kPatterns + 95, 1}},
    {{kPatterns + 96, 1}},
    {{kPatterns + 98, 1}},
    {{kPatterns + 99, 1}},
    {{kPatterns + 101, 1}},
    {{kPatterns + 102, 1}},
    {{kPatterns + 104, 1}},
    {{kPatterns + 105, 1}},
    {{kPatterns + 107, 1}},
    {{kPatterns + 108, 1}},
    {{kPatterns + 110, 1}},
    {{kPatterns + 111, 1}},
    {{kPatterns + 113, 1}},
    {{kPatterns + 114, 1}},
    {{kPatterns + 116, 1}},
    {{kPatterns + 117, 1}},
    {{kPatterns + 119, 1}},
    {{kPatterns + 120, 1}},
    {{kPatterns + 122, 1}},
    {{kPatterns + 123, 1}},
    {{kPatterns + 125, 1}},
    {{kPatterns + 126, 1}},
    {{kPatterns + 128, 1}},
    {{kPatterns + 129, 1}},
    {{kPatterns + 131, 1}},
    {{kPatterns + 132, 1}},
    {{kPatterns + 134, 1}},
    {{kPatterns + 135, 1}},
    {{kPatterns + 137, 1}},
    {{kPatterns + 138, 1}},
    {{kPatterns + 140, 1}},
    {{kPatterns + 141, 1}},
    {{kPatterns + 143, 1}},
    {{kPatterns + 144, 1}},
    {{kPatterns + 146, 1}},
    {{kPatterns + 147, 1}},
    {{kPatterns + 149, 1}},
    {{kPatterns + 150, 1}},
    {{kPatterns + 152, 1}},
    {{kPatterns + 153, 1}},
    {{kPatterns + 155, 1}},
    {{kPatterns + 156, 1}},
    {{kPatterns + 158, 1}},
    {{kPatterns + 160, 1}},
    {{kPatterns + 161, 1}},
    {{kPatterns + 163, 1}},
    {{kPatterns + 164, 1}},
    {{kPatterns + 166, 1}},
    {{kPatterns + 167, 1}},
    {{kPatterns + 169, 1}},
    {{kPatterns + 170, 1}},
    {{kPatterns + 172, 1}},
    {{kPatterns + 173, 1}},
    {{kPatterns + 175, 1}},
    {{kPatterns + 176, 1}},
    {{kPatterns + 178, 1}},
    {{kPatterns + 179, 1}},
    {{kPatterns + 181, 1}},
    {{kPatterns + 182, 1}},
    {{kPatterns + 184, 1}},
    {{kPatterns + 185, 1}},
    {{kPatterns + 187, 1}},
    {{kPatterns + 188, 1}},
    {{kPatterns + 190, 1}},
    {{kPatterns + 191, 1}},
    {{kPatterns + 193, 1}},
    {{kPatterns + 194, 1}},
    {{kPatterns + 196, 1}},
    {{kPatterns + 197, 1}},
    {{kPatterns + 199, 1}},
    {{kPatterns + 200, 1}},
    {{kPatterns + 202, 1}},
    {{kPatterns + 203, 1}},
    {{kPatterns + 205, 1}},
    {{kPatterns + 206, 1}},
    {{kPatterns + 208, 1}},
    {{kPatterns + 209, 1}},
    {{kPatterns + 211, 1}},
    {{kPatterns + 212, 1}},
    {{kPatterns + 214, 1}},
    {{kPatterns + 215, 1}},
    {{kPatterns + 217, 1}},
    {{kPatterns + 218, 1}},
    {{kPatterns + 220, 1}},
    {{kPatterns + 221, 1}},
    {{kPatterns + 223, 1}},
    {{kPatterns + 224, 1}},
    {{kPatterns + 226, 1}},
    {{kPatterns + 227, 1}},
    {{kPatterns + 229, 1}},
    {{kPatterns + 230, 1}},
    {{kPatterns + 232, 1}},
    {{kPatterns + 233, 1}},
    {{kPatterns + 235, 1}},
    {{kPatterns + 236, 1}},
    {{kPatterns + 238, 1}},
    {{kPatterns + 239, 1}},
    {{kPatterns + 241, 1}},
    {{kPatterns + 242, 1}},
    {{kPatterns + 244, 2}},
    {{kPatterns + 246, 2}},
    {{kPatterns + 248, 1}},
    {{kPatterns + 249, 1}},
    {{kPatterns + 254, 1}},
    {{kPatterns + 256, 2}},
    {{kPatterns + 258, 2}},
    {{kPatterns + 260, 2}},
    {{kPatterns + 262, 2}},
    {{kPatterns + 264, 2}},
    {{kPatterns + 268, 1}},
    {{kPatterns + 269, 1}},
    {{kPatterns + 270, 1}},
    {{kPatterns + 271, 1}},
    {{kPatterns + 272, 1}},
    {{kPatterns + 274, 1}},
    {{kPatterns + 277, 1}},
    {{kPatterns + 278, 1}},
    {{kPatterns + 279, 1}},
    {{kPatterns + 280, 1}},
    {{kPatterns + 281, 1}},
    {{kPatterns + 286, 1}},
    {{kPatterns + 287, 1}},
    {{kPatterns + 290, 1}},
    {{kPatterns + 291, 1}},
    {{kPatterns + 292, 1}},
    {{kPatterns + 293, 1}},
    {{kPatterns + 294, 1}},
    {{kPatterns + 296, 1}},
    {{kPatterns + 297, 1}},
    {{kPatterns + 298, 1}},
    {{kPatterns + 300, 1}},
    {{kPatterns + 301, 1}},
    {{kPatterns + 302, 1}},
    {{kPatterns + 304, 1}},
    {{kPatterns + 305, 1}},
    {{kPatterns + 306, 1}},
    {{kPatterns + 308, 1}},
    {{kPatterns + 309, 1}},
    {{kPatterns + 310, 1}},
    {{kPatterns + 311, 2}},
    {{kPatterns + 313, 2}},
    {{kPatterns + 315, 2}},
    {{kPatterns + 317, 1}},
    {{kPatterns + 318, 1}},
    {{kPatterns + 319, 1}},
    {{kPatterns + 320, 1}},
    {{kPatterns + 321, 1}},
    {{kPatterns + 322, 1}},
    {{kPatterns + 323, 1}},
    {{kPatterns + 324, 1}},
    {{kPatterns + 325, 1}},
    {{kPatterns + 326, 1}},
    {{kPatterns + 327, 1}},
    {{kPatterns + 328, 1}},
    {{kPatterns + 329, 1}},
    {{kPatterns + 330, 1}},
    {{kPatterns + 331, 1}},
    {{kPatterns + 332, 1}},
    {{kPatterns + 333, 1}},
    {{kPatterns + 334, 1}},
    {{kPatterns + 335, 1}},
    {{kPatterns + 336, 1}},
    {{kPatterns + 337, 1}},
    {{kPatterns + 338, 1}},
    {{kPatterns + 339, 1}},
    {{kPatterns + 340, 1}},
    {{kPatterns + 341, 1}},
    {{kPatterns + 342, 1}},
    {{kPatterns + 343, 1}},
    {{kPatterns + 344, 1}},
    {{kPatterns + 346, 1}},
    {{kPatterns + 348, 1}},
    {{kPatterns + 350, 1}},
    {{kPatterns + 352, 1}},
    {{kPatterns + 353, 1}},
    {{kPatterns + 354, 1}},
    {{kPatterns + 355, 1}},
    {{kPatterns + 356, 1}},
    {{kPatterns + 357, 1}},
    {{kPatterns + 358, 1}},
    {{kPatterns + 359, 1}},
    {{kPatterns + 360, 1}},
    {{kPatterns + 361, 2}},
    {{kPatterns + 363, 2}},
    {{kPatterns + 365, 1}},
    {{kPatterns + 366, 1}},
    {{kPatterns + 367, 1}},
    {{kPatterns + 368, 1}},
    {{kPatterns + 369, 1}},
    {{kPatterns + 370, 1}},
    {{kPatterns + 371, 1}},
    {{kPatterns + 372, 1}},
    {{kPatterns + 373, 1}},
    {{kPatterns + 374, 1}},
    {{kPatterns + 375, 1}},
    {{kPatterns + 376, 1}},
    {{kPatterns + 377, 1}},
    {{kPatterns + 378, 1}},
    {{kPatterns + 379, 1}},
    {{kPatterns + 380, 1}},
    {{kPatterns + 381, 2}},
    {{kPatterns + 383, 2}},
    {{kPatterns + 385, 2}},
    {{kPatterns + 387, 1}},
    {{kPatterns + 388, 1}},
    {{kPatterns + 389, 1}},
    {{kPatterns + 390, 2}},
    {{kPatterns + 392, 2}},
    {{kPatterns + 394, 2}},
    {{kPatterns + 396, 1}},
    {{kPatterns + 397, 1}},
    {{kPatterns + 398, 1}},
    {{kPatterns + 399, 1}},
    {{kPatterns + 400, 1}},
    {{kPatterns + 401, 1}},
    {{kPatterns + 402, 1}},
    {{kPatterns + 403, 1}},
    {{kPatterns + 404, 1}},
    {{kPatterns + 405, 1}},
    {{kPatterns + 406, 1}},
    {{kPatterns + 407, 1}},
    {{kPatterns + 408, 1}},
    {{kPatterns + 409, 1}},
    {{kPatterns + 410, 1}},
    {{kPatterns + 411, 1}},
    {{kPatterns + 412, 1}},
    {{kPatterns + 413, 1}},
    {{kPatterns + 414, 1}},
    {{kPatterns + 415, 1}},
    {{kPatterns + 416, 1}},
    {{kPatterns + 417, 1}},
    {{kPatterns + 418, 1}},
    {{kPatterns + 419, 1}},
    {{kPatterns + 420, 1}},
    {{kPatterns + 421, 1}},
    {{kPatterns + 422, 1}},
    {{kPatterns + 423, 1}},
    {{kPatterns + 424, 1}},
    {{kPatterns + 425, 1}},
    {{kPatterns + 426, 1}},
    {{kPatterns + 427, 1}},
    {{kPatterns + 428, 1}},
    {{kPatterns + 429, 1}},
    {{kPatterns + 430, 1}},
    {{kPatterns + 431, 1}},
    {{kPatterns + 432, 1}},
    {{kPatterns + 433, 1}},
    {{kPatterns + 434, 1}},
    {{kPatterns + 435, 1}},
    {{kPatterns + 436, 1}},
    {{kPatterns + 437, 1}},
    {{kPatterns + 438, 1}},
    {{kPatterns + 439, 1}},
    {{kPatterns + 440, 1}},
    {{kPatterns + 441, 1}},
    {{kPatterns + 442, 1}},
    {{kPatterns + 443, 1}},
    {{kPatterns + 444, 1}},
    {{kPatterns + 445, 1}},
    {{kPatterns + 446, 1}},
    {{kPatterns + 448, 1}},
    {{kPatterns + 449, 1}},
    {{kPatterns + 450, 1}},
    {{kPatterns + 451, 1}},
    {{kPatterns + 452, 1}},
    {{kPatterns + 454, 1}},
    {{kPatterns + 456, 1}},
    {{kPatterns + 457, 1}},
    {{kPatterns + 458, 1}},
    {{kPatterns + 461, 1}},
    {{kPatterns + 462, 1}},
    {{kPatterns + 465, 1}},
    {{kPatterns + 466, 1}},
    {{kPatterns + 469, 1}},
    {{kPatterns + 470, 1}},
    {{kPatterns + 471, 1}},
    {{kPatterns + 472, 2}},
    {{kPatterns + 474, 1}},
    {{kPatterns + 476, 1}},
    {{kPatterns + 477, 1}},
    {{kPatterns + 478, 1}},
    {{kPatterns + 482, 1}},
    {{kPatterns + 483, 1}},
    {{kPatterns + 484, 1}},
    {{kPatterns + 485, 1}},
    {{kPatterns + 486, 1}},
    {{kPatterns + 487, 1}},
    {{kPatterns + 488, 1}},
    {{kPatterns + 489, 1}},
    {{kPatterns + 490, 1}},
    {{kPatterns + 491, 1}},
    {{kPatterns + 492, 1}},
    {{kPatterns + 493, 1}},
    {{kPatterns + 496, 1}},
    {{kPatterns + 497, 1}},
    {{kPatterns + 498, 1}},
    {{kPatterns + 499, 1}},
    {{kPatterns + 503, 1}},
    {{kPatterns + 504, 2}},
    {{kPatterns + 506, 2}},
    {{kPatterns + 508, 1}},
    {{kPatterns + 509, 1}},
    {{kPatterns + 510, 1}},
    {{kPatterns + 511, 1}},
    {{kPatterns + 512, 2}},
    {{kPatterns + 514, 2}},
    {{kPatterns + 516, 1}},
    {{kPatterns + 517, 1}},
    {{kPatterns + 518, 2}},
    {{kPatterns + 520, 3}},
    {{kPatterns + 523, 3}},
    {{kPatterns + 526, 3}},
    {{kPatterns + 529, 1}},
    {{kPatterns + 530, 1}},
};

constexpr Requirement kRequirements[] = {
    {{kAlternatives + 0, 1}}, // 02
    {{kAlternatives + 1, 5}}, // 10
    {{kAlternatives + 6, 5}}, // 11
    {{kAlternatives + 11, 1}}, // 12
    {{kAlternatives + 12, 5}}, // 13
    {{kAlternatives + 17, 5}}, // 15
    {{kAlternatives + 22, 5}}, // 16
    {{kAlternatives + 27, 6}}, // 17
    {{kAlternatives + 33, 5}}, // 20
    {{kAlternatives + 38, 3}}, // 21
    {{kAlternatives + 41, 1}}, // 22
    {{kAlternatives + 42, 1}}, // 235
    {{kAlternatives + 43, 5}}, // 240
    {{kAlternatives + 48, 5}}, // 241
    {{kAlternatives + 53, 4}}, // 242
    {{kAlternatives + 57, 2}}, // 243
    {{kAlternatives + 59, 3}}, // 250
    {{kAlternatives + 62, 3}}, // 251
    {{kAlternatives + 65, 1}}, // 254
    {{kAlternatives + 66, 2}}, // 30
    {{kAlternatives + 68, 2}}, // 3100
    {{kAlternatives + 70, 2}}, // 3110
    {{kAlternatives + 72, 2}}, // 3120
    {{kAlternatives + 74, 2}}, // 3130
    {{kAlternatives + 76, 2}}, // 3140
    {{kAlternatives + 78, 2}}, // 3150
    {{kAlternatives + 80, 2}}, // 3160
    {{kAlternatives + 82, 2}}, // 3200
    {{kAlternatives + 84, 2}}, // 3210
    {{kAlternatives + 86, 2}}, // 3220
    {{kAlternatives + 88, 2}}, // 3230
    {{kAlternatives + 90, 2}}, // 3240
    {{kAlternatives + 92, 2}}, // 3250
    {{kAlternatives + 94, 2}}, // 3260
    {{kAlternatives + 96, 2}}, // 3270
    {{kAlternatives + 98, 2}}, // 3280
    {{kAlternatives + 100, 2}}, // 3290
    {{kAlternatives + 102, 2}}, // 3300
    {{kAlternatives + 104, 2}}, // 3310
    {{kAlternatives + 106, 2}}, // 3320
    {{kAlternatives + 108, 2}}, // 3330
    {{kAlternatives + 110, 2}}, // 3340
    {{kAlternatives + 112, 2}}, // 3350
    {{kAlternatives + 114, 2}}, // 3360
    {{kAlternatives + 116, 1}}, // 3370
    {{kAlternatives + 117, 2}}, // 3400
    {{kAlternatives + 119, 2}}, // 3410
    {{kAlternatives + 121, 2}}, // 3420
    {{kAlternatives + 123, 2}}, // 3430
    {{kAlternatives + 125, 2}}, // 3440
    {{kAlternatives + 127, 2}}, // 3450
    {{kAlternatives + 129, 2}}, // 3460
    {{kAlternatives + 131, 2}}, // 3470
    {{kAlternatives + 133, 2}}, // 3480
    {{kAlternatives + 135, 2}}, // 3490
    {{kAlternatives + 137, 2}}, // 3500
    {{kAlternatives + 139, 2}}, // 3510
    {{kAlternatives + 141, 2}}, // 3520
    {{kAlternatives + 143, 2}}, // 3530
    {{kAlternatives + 145, 2}}, // 3540
    {{kAlternatives + 147, 2}}, // 3550
    {{kAlternatives + 149, 2}}, // 3560
    {{kAlternatives + 151, 2}}, // 3570
    {{kAlternatives + 153, 2}}, // 3600
    {{kAlternatives + 155, 2}}, // 3610
    {{kAlternatives + 157, 2}}, // 3620
    {{kAlternatives + 159, 2}}, // 3630
    {{kAlternatives + 161, 2}}, // 3640
    {{kAlternatives + 163, 2}}, // 3650
    {{kAlternatives + 165, 2}}, // 3660
    {{kAlternatives + 167, 2}}, // 3670
    {{kAlternatives + 169, 2}}, // 3680
    {{kAlternatives + 171, 2}}, // 3690
    {{kAlternatives + 173, 2}}, // 37
    {{kAlternatives + 175, 2}}, // 3900
    {{kAlternatives + 177, 1}}, // 3910
    {{kAlternatives + 178, 5}}, // 3920
    {{kAlternatives + 183, 5}}, // 3930
    {{kAlternatives + 188, 1}}, // 3940
    {{kAlternatives + 189, 5}}, // 3950
    {{kAlternatives + 194, 1}}, // 403
    {{kAlternatives + 195, 1}}, // 415
    {{kAlternatives + 196, 5}}, // 422
    {{kAlternatives + 201, 3}}, // 423
    {{kAlternatives + 204, 3}}, // 424
    {{kAlternatives + 207, 3}}, // 425
    {{kAlternatives + 210, 3}}, // 426
    {{kAlternatives + 213, 3}}, // 427
    {{kAlternatives + 216, 1}}, // 4300
    {{kAlternatives + 217, 1}}, // 4301
    {{kAlternatives + 218, 1}}, // 4302
    {{kAlternatives + 219, 1}}, // 4303
    {{kAlternatives + 220, 1}}, // 4304
    {{kAlternatives + 221, 1}}, // 4305
    {{kAlternatives + 222, 1}}, // 4306
    {{kAlternatives + 223, 1}}, // 4307
    {{kAlternatives + 224, 1}}, // 4308
    {{kAlternatives + 225, 1}}, // 4309
    {{kAlternatives + 226, 1}}, // 4310
    {{kAlternatives + 227, 1}}, // 4311
    {{kAlternatives + 228, 1}}, // 4312
    {{kAlternatives + 229, 1}}, // 4313
    {{kAlternatives + 230, 1}}, // 4314
    {{kAlternatives + 231, 1}}, // 4315
    {{kAlternatives + 232, 1}}, // 4316
    {{kAlternatives + 233, 1}}, // 4317
    {{kAlternatives + 234, 1}}, // 4318
    {{kAlternatives + 235, 1}}, // 4319
    {{kAlternatives + 236, 1}}, // 4320
    {{kAlternatives + 237, 1}}, // 4321
    {{kAlternatives + 238, 1}}, // 4322
    {{kAlternatives + 239, 1}}, // 4323
    {{kAlternatives + 240, 1}}, // 4324
    {{kAlternatives + 241, 1}}, // 4325
    {{kAlternatives + 242, 1}}, // 4326
    {{kAlternatives + 243, 1}}, // 4330
    {{kAlternatives + 244, 1}}, // 4331
    {{kAlternatives + 245, 1}}, // 4332
    {{kAlternatives + 246, 1}}, // 4333
    {{kAlternatives + 247, 4}}, // 7001
    {{kAlternatives + 251, 2}}, // 7002
    {{kAlternatives + 253, 3}}, // 7003
    {{kAlternatives + 256, 2}}, // 7004
    {{kAlternatives + 258, 2}}, // 7005
    {{kAlternatives + 260, 2}}, // 7006
    {{kAlternatives + 262, 2}}, // 7007
    {{kAlternatives + 264, 2}}, // 7008
    {{kAlternatives + 266, 2}}, // 7009
    {{kAlternatives + 268, 3}}, // 7010
    {{kAlternatives + 271, 3}}, // 7011
    {{kAlternatives + 274, 3}}, // 7020
    {{kAlternatives + 277, 3}}, // 7021
    {{kAlternatives + 280, 3}}, // 7022
    {{kAlternatives + 283, 2}}, // 7030
    {{kAlternatives + 285, 2}}, // 7031
    {{kAlternatives + 287, 2}}, // 7032
    {{kAlternatives + 289, 2}}, // 7033
    {{kAlternatives + 291, 2}}, // 7034
    {{kAlternatives + 293, 2}}, // 7035
    {{kAlternatives + 295, 2}}, // 7036
    {{kAlternatives + 297, 2}}, // 7037
    {{kAlternatives + 299, 2}}, // 7038
    {{kAlternatives + 301, 2}}, // 7039
    {{kAlternatives + 303, 1}}, // 7041
    {{kAlternatives + 304, 1}}, // 710
    {{kAlternatives + 305, 1}}, // 711
    {{kAlternatives + 306, 1}}, // 712
    {{kAlternatives + 307, 1}}, // 713
    {{kAlternatives + 308, 1}}, // 714
    {{kAlternatives + 309, 1}}, // 715
    {{kAlternatives + 310, 1}}, // 716
    {{kAlternatives + 311, 1}}, // 717
    {{kAlternatives + 312, 2}}, // 7230
    {{kAlternatives + 314, 2}}, // 7231
    {{kAlternatives + 316, 2}}, // 7232
    {{kAlternatives + 318, 2}}, // 7233
    {{kAlternatives + 320, 2}}, // 7234
    {{kAlternatives + 322, 2}}, // 7235
    {{kAlternatives + 324, 2}}, // 7236
    {{kAlternatives + 326, 2}}, // 7237
    {{kAlternatives + 328, 2}}, // 7238
    {{kAlternatives + 330, 2}}, // 7239
    {{kAlternatives + 332, 2}}, // 7240
    {{kAlternatives + 334, 2}}, // 7241
    {{kAlternatives + 336, 2}}, // 7242
    {{kAlternatives + 338, 1}}, // 7250
    {{kAlternatives + 339, 1}}, // 7251
    {{kAlternatives + 340, 1}}, // 7252
    {{kAlternatives + 341, 2}}, // 7253
    {{kAlternatives + 343, 2}}, // 7254
    {{kAlternatives + 345, 2}}, // 7255
    {{kAlternatives + 347, 2}}, // 7256
    {{kAlternatives + 349, 1}}, // 7257
    {{kAlternatives + 350, 1}}, // 7258
    {{kAlternatives + 351, 1}}, // 7259
    {{kAlternatives + 352, 1}}, // 8001
    {{kAlternatives + 353, 2}}, // 8005
    {{kAlternatives + 355, 1}}, // 8007
    {{kAlternatives + 356, 3}}, // 8008
    {{kAlternatives + 359, 3}}, // 8009
    {{kAlternatives + 362, 1}}, // 8011
    {{kAlternatives + 363, 3}}, // 8012
    {{kAlternatives + 366, 1}}, // 8014
    {{kAlternatives + 367, 2}}, // 8019
    {{kAlternatives + 369, 1}}, // 8020
    {{kAlternatives + 370, 1}}, // 8026
    {{kAlternatives + 371, 11}}, // 8030
    {{kAlternatives + 382, 1}}, // 8040
    {{kAlternatives + 383, 1}}, // 8041
    {{kAlternatives + 384, 1}}, // 8042
    {{kAlternatives + 385, 1}}, // 8043
    {{kAlternatives + 386, 1}}, // 8111
    {{kAlternatives + 387, 1}}, // 8200
};

// first, last, predefined length, components, requirements, exclusions, title
constexpr Entry kEntries[] = {
    {"00", "00", true, {kComponents + 0, 1}, {}, {}, "SSCC"},
    {"01", "01", true, {kComponents + 1, 1}, {}, {kPatterns + 0, 2}, "GTIN"},
    {"02", "02", true, {kComponents + 2, 1}, {kRequirements + 0, 1}, {kPatterns + 3, 2}, "CONTENT"},
    {"03", "03", true, {kComponents + 3, 1}, {}, {kPatterns + 5, 4}, "MTO GTIN"},
    {"10", "10", false, {kComponents + 4, 1}, {kRequirements + 1, 1}, {}, "BATCH/LOT"},
    {"11", "11", true, {kComponents + 5, 1}, {kRequirements + 2, 1}, {}, "PROD DATE"},
    {"12", "12", true, {kComponents + 6, 1}, {kRequirements + 3, 1}, {}, "DUE DATE"},
    {"13", "13", true, {kComponents + 7, 1}, {kRequirements + 4, 1}, {}, "PACK DATE"},
    {"15", "15", true, {kComponents + 8, 1}, {kRequirements + 5, 1}, {}, "BEST BEFORE or BEST BY"},
    {"16", "16", true, {kComponents + 9, 1}, {kRequirements + 6, 1}, {}, "SELL BY"},
    {"17", "17", true, {kComponents + 10, 1}, {kRequirements + 7, 1}, {}, "USE BY or EXPIRY"},
    {"20", "20", true, {kComponents + 11, 1}, {kRequirements + 8, 1}, {}, "VARIANT"},
    {"21", "21", false, {kComponents + 12, 1}, {kRequirements + 9, 1}, {kPatterns + 49, 1}, "SERIAL"},
    {"22", "22", false, {kComponents + 13, 1}, {kRequirements + 10, 1}, {}, "CPV"},
    {"235", "235", false, {kComponents + 14, 1}, {kRequirements + 11, 1}, {}, "TPX"},
    {"240", "240", false, {kComponents + 15, 1}, {kRequirements + 12, 1}, {}, "ADDITIONAL ID"},
    {"241", "241", false, {kComponents + 16, 1}, {kRequirements + 13, 1}, {}, "CUST. PART No."},
    {"242", "242", false, {kComponents + 17, 1}, {kRequirements + 14, 1}, {}, "MTO VARIANT"},
    {"243", "243", false, {kComponents + 18, 1}, {kRequirements + 15, 1}, {}, "PCN"},
    {"250", "250", false, {kComponents + 19, 1}, {kRequirements + 16, 1}, {}, "SECONDARY SERIAL"},
    {"251", "251", false, {kComponents + 20, 1}, {kRequirements + 17, 1}, {}, "REF. TO SOURCE"},
    {"253", "253", false, {kComponents + 21, 2}, {}, {}, "GDTI"},
    {"254", "254", false, {kComponents + 23, 1}, {kRequirements + 18, 1}, {}, "GLN EXTENSION COMPONENT"},
    {"255", "255", false, {kComponents + 24, 2}, {}, {kPatterns + 78, 6}, "GCN"},
    {"30", "30", false, {kComponents + 26, 1}, {kRequirements + 19, 1}, {}, "VAR. COUNT"},
    {"3100", "3105", true, {kComponents + 27, 1}, {kRequirements + 20, 1}, {kPatterns + 88, 1}, "NET WEIGHT (kg)"},
    {"3110", "3115", true, {kComponents + 28, 1}, {kRequirements + 21, 1}, {kPatterns + 91, 1}, "LENGTH (m)"},
    {"3120", "3125", true, {kComponents + 29, 1}, {kRequirements + 22, 1}, {kPatterns + 94, 1}, "WIDTH (m)"},
    {"3130", "3135", true, {kComponents + 30, 1}, {kRequirements + 23, 1}, {kPatterns + 97, 1}, "HEIGHT (m)"},
    {"3140", "3145", true, {kComponents + 31, 1}, {kRequirements + 24, 1}, {kPatterns + 100, 1}, "AREA (m²)"},
    {"3150", "3155", true, {kComponents + 32, 1}, {kRequirements + 25, 1}, {kPatterns + 103, 1}, "NET VOLUME (l)"},
    {"3160", "3165", true, {kComponents + 33, 1}, {kRequirements + 26, 1}, {kPatterns + 106, 1}, "NET VOLUME (m³)"},
    {"3200", "3205", true, {kComponents + 34, 1}, {kRequirements + 27, 1}, {kPatterns + 109, 1}, "NET WEIGHT (lb)"},
    {"3210", "3215", true, {kComponents + 35, 1}, {kRequirements + 28, 1}, {kPatterns + 112, 1}, "LENGTH (in)"},
    {"3220", "3225", true, {kComponents + 36, 1}, {kRequirements + 29, 1}, {kPatterns + 115, 1}, "LENGTH (ft)"},
    {"3230", "3235", true, {kComponents + 37, 1}, {kRequirements + 30, 1}, {kPatterns + 118, 1}, "LENGTH (yd)"},
    {"3240", "3245", true, {kComponents + 38, 1}, {kRequirements + 31, 1}, {kPatterns + 121, 1}, "WIDTH (in)"},
    {"3250", "3255", true, {kComponents + 39, 1}, {kRequirements + 32, 1}, {kPatterns + 124, 1}, "WIDTH (ft)"},
    {"3260", "3265", true, {kComponents + 40, 1}, {kRequirements + 33, 1}, {kPatterns + 127, 1}, "WIDTH (yd)"},
    {"3270", "3275", true, {kComponents + 41, 1}, {kRequirements + 34, 1}, {kPatterns + 130, 1}, "HEIGHT (in)"},
    {"3280", "3285", true, {kComponents + 42, 1}, {kRequirements + 35, 1}, {kPatterns + 133, 1}, "HEIGHT (ft)"},
    {"3290", "3295", true, {kComponents + 43, 1}, {kRequirements + 36, 1}, {kPatterns + 136, 1}, "HEIGHT (yd)"},
    {"3300", "3305", true, {kComponents + 44, 1}, {kRequirements + 37, 1}, {kPatterns + 139, 1}, "GROSS WEIGHT (kg)"},
    {"3310", "3315", true, {kComponents + 45, 1}, {kRequirements + 38, 1}, {kPatterns + 142, 1}, "LENGTH (m), log"},
    {"3320", "3325", true, {kComponents + 46, 1}, {kRequirements + 39, 1}, {kPatterns + 145, 1}, "WIDTH (m), log"},
    {"3330", "3335", true, {kComponents + 47, 1}, {kRequirements + 40, 1}, {kPatterns + 148, 1}, "HEIGHT (m), log"},
    {"3340", "3345", true, {kComponents + 48, 1}, {kRequirements + 41, 1}, {kPatterns + 151, 1}, "AREA (m²), log"},
    {"3350", "3355", true, {kComponents + 49, 1}, {kRequirements + 42, 1}, {kPatterns + 154, 1}, "VOLUME (l), log"},
    {"3360", "3365", true, {kComponents + 50, 1}, {kRequirements + 43, 1}, {kPatterns + 157, 1}, "VOLUME (m³), log"},
    {"3370", "3375", true, {kComponents + 51, 1}, {kRequirements + 44, 1}, {kPatterns + 159, 1}, "KG PER m²"},
    {"3400", "3405", true, {kComponents + 52, 1}, {kRequirements + 45, 1}, {kPatterns + 162, 1}, "GROSS WEIGHT (lb)"},
    {"3410", "3415", true, {kComponents + 53, 1}, {kRequirements + 46, 1}, {kPatterns + 165, 1}, "LENGTH (in), log"},
    {"3420", "3425", true, {kComponents + 54, 1}, {kRequirements + 47, 1}, {kPatterns + 168, 1}, "LENGTH (ft), log"},
    {"3430", "3435", true, {kComponents + 55, 1}, {kRequirements + 48, 1}, {kPatterns + 171, 1}, "LENGTH (yd), log"},
    {"3440", "3445", true, {kComponents + 56, 1}, {kRequirements + 49, 1}, {kPatterns + 174, 1}, "WIDTH (in), log"},
    {"3450", "3455", true, {kComponents + 57, 1}, {kRequirements + 50, 1}, {kPatterns + 177, 1}, "WIDTH (ft), log"},
    {"3460", "3465", true, {kComponents + 58, 1}, {kRequirements + 51, 1}, {kPatterns + 180, 1}, "WIDTH (yd), log"},
    {"3470", "3475", true, {kComponents + 59, 1}, {kRequirements + 52, 1}, {kPatterns + 183, 1}, "HEIGHT (in), log"},
    {"3480", "3485", true, {kComponents + 60, 1}, {kRequirements + 53, 1}, {kPatterns + 186, 1}, "HEIGHT (ft), log"},
    {"3490", "3495", true, {kComponents + 61, 1}, {kRequirements + 54, 1}, {kPatterns + 189, 1}, "HEIGHT (yd), log"},
    {"3500", "3505", true, {kComponents + 62, 1}, {kRequirements + 55, 1}, {kPatterns + 192, 1}, "AREA (in²)"},
    {"3510", "3515", true, {kComponents + 63, 1}, {kRequirements + 56, 1}, {kPatterns + 195, 1}, "AREA (ft²)"},
    {"3520", "3525", true, {kComponents + 64, 1}, {kRequirements + 57, 1}, {kPatterns + 198, 1}, "AREA (yd²)"},
    {"3530", "3535", true, {kComponents + 65, 1}, {kRequirements + 58, 1}, {kPatterns + 201, 1}, "AREA (in²), log"},
    {"3540", "3545", true, {kComponents + 66, 1}, {kRequirements + 59, 1}, {kPatterns + 204, 1}, "AREA (ft²), log"},
    {"3550", "3555", true, {kComponents + 67, 1}, {kRequirements + 60, 1}, {kPatterns + 207, 1}, "AREA (yd²), log"},
    {"3560", "3565", true, {kComponents + 68, 1}, {kRequirements + 61, 1}, {kPatterns + 210, 1}, "NET WEIGHT (tr oz)"},
    {"3570", "3575", true, {kComponents + 69, 1}, {kRequirements + 62, 1}, {kPatterns + 213, 1}, "NET VOLUME (oz)"},
    {"3600", "3605", true, {kComponents + 70, 1}, {kRequirements + 63, 1}, {kPatterns + 216, 1}, "NET VOLUME (qt (US))"},
    {"3610", "3615", true, {kComponents + 71, 1}, {kRequirements + 64, 1}, {kPatterns + 219, 1}, "NET VOLUME (gal.)"},
    {"3620", "3625", true, {kComponents + 72, 1}, {kRequirements + 65, 1}, {kPatterns + 222, 1}, "VOLUME (qt (US)), log"},
    {"3630", "3635", true, {kComponents + 73, 1}, {kRequirements + 66, 1}, {kPatterns + 225, 1}, "VOLUME (gal (US)), log"},
    {"3640", "3645", true, {kComponents + 74, 1}, {kRequirements + 67, 1}, {kPatterns + 228, 1}, "NET VOLUME (in³)"},
    {"3650", "3655", true, {kComponents + 75, 1}, {kRequirements + 68, 1}, {kPatterns + 231, 1}, "NET VOLUME (ft³)"},
    {"3660", "3665", true, {kComponents + 76, 1}, {kRequirements + 69, 1}, {kPatterns + 234, 1}, "NET VOLUME (yd³)"},
    {"3670", "3675", true, {kComponents + 77, 1}, {kRequirements + 70, 1}, {kPatterns + 237, 1}, "VOLUME (in³), log"},
    {"3680", "3685", true, {kComponents + 78, 1}, {kRequirements + 71, 1}, {kPatterns + 240, 1}, "VOLUME (ft³), log"},
    {"3690", "3695", true, {kComponents + 79, 1}, {kRequirements + 72, 1}, {kPatterns + 243, 1}, "VOLUME (yd³), log"},
    {"37", "37", false, {kComponents + 80, 1}, {kRequirements + 73, 1}, {}, "COUNT"},
    {"3900", "3909", false, {kComponents + 81, 1}, {kRequirements + 74, 1}, {kPatterns + 250, 4}, "AMOUNT"},
    {"3910", "3919", false, {kComponents + 82, 2}, {kRequirements + 75, 1}, {kPatterns + 255, 1}, "AMOUNT"},
    {"3920", "3929", false, {kComponents + 84, 1}, {kRequirements + 76, 1}, {kPatterns + 266, 2}, "PRICE"},
    {"3930", "3939", false, {kComponents + 85, 2}, {kRequirements + 77, 1}, {kPatterns + 273, 1}, "PRICE"},
    {"3940", "3943", false, {kComponents + 87, 1}, {kRequirements + 78, 1}, {kPatterns + 275, 2}, "PRCNT OFF"},
    {"3950", "3955", false, {kComponents + 88, 1}, {kRequirements + 79, 1}, {kPatterns + 282, 4}, "PRICE/UoM"},
    {"400", "400", false, {kComponents + 89, 1}, {}, {}, "ORDER NUMBER"},
    {"401", "401", false, {kComponents + 90, 1}, {}, {}, "GINC"},
    {"402", "402", false, {kComponents + 91, 1}, {}, {}, "GSIN"},
    {"403", "403", false, {kComponents + 92, 1}, {kRequirements + 80, 1}, {}, "ROUTE"},
    {"410", "410", true, {kComponents + 93, 1}, {}, {}, "SHIP TO LOC"},
    {"411", "411", true, {kComponents + 94, 1}, {}, {}, "BILL TO"},
    {"412", "412", true, {kComponents + 95, 1}, {}, {}, "PURCHASE FROM"},
    {"413", "413", true, {kComponents + 96, 1}, {}, {}, "SHIP FOR LOC"},
    {"414", "414", true, {kComponents + 97, 1}, {}, {}, "LOC No."},
    {"415", "415", true, {kComponents + 98, 1}, {kRequirements + 81, 1}, {}, "PAY TO"},
    {"416", "416", true, {kComponents + 99, 1}, {}, {}, "PROD/SERV LOC"},
    {"417", "417", true, {kComponents + 100, 1}, {}, {}, "PARTY"},
    {"420", "420", false, {kComponents + 101, 1}, {}, {kPatterns + 288, 1}, "SHIP TO POST"},
    {"421", "421", false, {kComponents + 102, 2}, {}, {kPatterns + 289, 1}, "SHIP TO POST"},
    {"422", "422", false, {kComponents + 104, 1}, {kRequirements + 82, 1}, {kPatterns + 295, 1}, "ORIGIN"},
    {"423", "423", false, {kComponents + 105, 5}, {kRequirements + 83, 1}, {kPatterns + 299, 1}, "COUNTRY - INITIAL PROCESS"},
    {"424", "424", false, {kComponents + 110, 1}, {kRequirements + 84, 1}, {kPatterns + 303, 1}, "COUNTRY - PROCESS"},
    {"425", "425", false, {kComponents + 111, 5}, {kRequirements + 85, 1}, {kPatterns + 307, 1}, "COUNTRY - DISASSEMBLY"},
    {"426", "426", false, {kComponents + 116, 1}, {kRequirements + 86, 1}, {}, "COUNTRY - FULL PROCESS"},
    {"427", "427", false, {kComponents + 117, 1}, {kRequirements + 87, 1}, {}, "ORIGIN SUBDIVISION"},
    {"4300", "4300", false, {kComponents + 118, 1}, {kRequirements + 88, 1}, {}, "SHIP TO COMP"},
    {"4301", "4301", false, {kComponents + 119, 1}, {kRequirements + 89, 1}, {}, "SHIP TO NAME"},
    {"4302", "4302", false, {kComponents + 120, 1}, {kRequirements + 90, 1}, {}, "SHIP TO ADD1"},
    {"4303", "4303", false, {kComponents + 121, 1}, {kRequirements + 91, 1}, {}, "SHIP TO ADD2"},
    {"4304", "4304", false, {kComponents + 122, 1}, {kRequirements + 92, 1}, {}, "SHIP TO SUB"},
    {"4305", "4305", false, {kComponents + 123, 1}, {kRequirements + 93, 1}, {}, "SHIP TO LOC"},
    {"4306", "4306", false, {kComponents + 124, 1}, {kRequirements + 94, 1}, {}, "SHIP TO REG"},
    {"4307", "4307", false, {kComponents + 125, 1}, {kRequirements + 95, 1}, {}, "SHIP TO COUNTRY"},
    {"4308", "4308", false, {kComponents + 126, 1}, {kRequirements + 96, 1}, {}, "SHIP TO PHONE"},
    {"4309", "4309", false, {kComponents + 127, 2}, {kRequirements + 97, 1}, {}, "SHIP TO GEO"},
    {"4310", "4310", false, {kComponents + 129, 1}, {kRequirements + 98, 1}, {}, "RTN TO COMP"},
    {"4311", "4311", false, {kComponents + 130, 1}, {kRequirements + 99, 1}, {}, "RTN TO NAME"},
    {"4312", "4312", false, {kComponents + 131, 1}, {kRequirements + 100, 1}, {}, "RTN TO ADD1"},
    {"4313", "4313", false, {kComponents + 132, 1}, {kRequirements + 101, 1}, {}, "RTN TO ADD2"},
    {"4314", "4314", false, {kComponents + 133, 1}, {kRequirements + 102, 1}, {}, "RTN TO SUB"},
    {"4315", "4315", false, {kComponents + 134, 1}, {kRequirements + 103, 1}, {}, "RTN TO LOC"},
    {"4316", "4316", false, {kComponents + 135, 1}, {kRequirements + 104, 1}, {}, "RTN TO REG"},
    {"4317", "4317", false, {kComponents + 136, 1}, {kRequirements + 105, 1}, {}, "RTN TO COUNTRY"},
    {"4318", "4318", false, {kComponents + 137, 1}, {kRequirements + 106, 1}, {}, "RTN TO POST"},
    {"4319", "4319", false, {kComponents + 138, 1}, {kRequirements + 107, 1}, {}, "RTN TO PHONE"},
    {"4320", "4320", false, {kComponents + 139, 1}, {kRequirements + 108, 1}, {}, "SRV DESCRIPTION"},
    {"4321", "4321", false, {kComponents + 140, 1}, {kRequirements + 109, 1}, {}, "DANGEROUS GOODS"},
    {"4322", "4322", false, {kComponents + 141, 1}, {kRequirements + 110, 1}, {}, "AUTH TO LEAVE"},
    {"4323", "4323", false, {kComponents + 142, 1}, {kRequirements + 111, 1}, {}, "SIG REQUIRED"},
    {"4324", "4324", false, {kComponents + 143, 2}, {kRequirements + 112, 1}, {}, "NOT BEF DEL DT"},
    {"4325", "4325", false, {kComponents + 145, 2}, {kRequirements + 113, 1}, {}, "NOT AFT DEL DT"},
    {"4326", "4326", false, {kComponents + 147, 1}, {kRequirements + 114, 1}, {}, "REL DATE"},
    {"4330", "4330", false, {kComponents + 148, 2}, {kRequirements + 115, 1}, {kPatterns + 345, 1}, "MAX TEMP F."},
    {"4331", "4331", false, {kComponents + 150, 2}, {kRequirements + 116, 1}, {kPatterns + 347, 1}, "MAX TEMP C."},
    {"4332", "4332", false, {kComponents + 152, 2}, {kRequirements + 117, 1}, {kPatterns + 349, 1}, "MIN TEMP F."},
    {"4333", "4333", false, {kComponents + 154, 2}, {kRequirements + 118, 1}, {kPatterns + 351, 1}, "MIN TEMP C."},
    {"7001", "7001", false, {kComponents + 156, 1}, {kRequirements + 119, 1}, {}, "NSN"},
    {"7002", "7002", false, {kComponents + 157, 1}, {kRequirements + 120, 1}, {}, "MEAT CUT"},
    {"7003", "7003", false, {kComponents + 158, 2}, {kRequirements + 121, 1}, {}, "EXPIRY TIME"},
    {"7004", "7004", false, {kComponents + 160, 1}, {kRequirements + 122, 1}, {}, "ACTIVE POTENCY"},
    {"7005", "7005", false, {kComponents + 161, 1}, {kRequirements + 123, 1}, {}, "CATCH AREA"},
    {"7006", "7006", false, {kComponents + 162, 1}, {kRequirements + 124, 1}, {}, "FIRST FREEZE DATE"},
    {"7007", "7007", false, {kComponents + 163, 2}, {kRequirements + 125, 1}, {}, "HARVEST DATE"},
    {"7008", "7008", false, {kComponents + 165, 1}, {kRequirements + 126, 1}, {}, "AQUATIC SPECIES"},
    {"7009", "7009", false, {kComponents + 166, 1}, {kRequirements + 127, 1}, {}, "FISHING GEAR TYPE"},
    {"7010", "7010", false, {kComponents + 167, 1}, {kRequirements + 128, 1}, {}, "PROD METHOD"},
    {"7011", "7011", false, {kComponents + 168, 2}, {kRequirements + 129, 1}, {}, "TEST BY DATE"},
    {"7020", "7020", false, {kComponents + 170, 1}, {kRequirements + 130, 1}, {}, "REFURB LOT"},
    {"7021", "7021", false, {kComponents + 171, 1}, {kRequirements + 131, 1}, {}, "FUNC STAT"},
    {"7022", "7022", false, {kComponents + 172, 1}, {kRequirements + 132, 1}, {}, "REV STAT"},
    {"7023", "7023", false, {kComponents + 173, 1}, {}, {}, "GIAI - ASSEMBLY"},
    {"7030", "7030", false, {kComponents + 174, 2}, {kRequirements + 133, 1}, {}, "PROCESSOR # 0"},
    {"7031", "7031", false, {kComponents + 176, 2}, {kRequirements + 134, 1}, {}, "PROCESSOR # 1"},
    {"7032", "7032", false, {kComponents + 178, 2}, {kRequirements + 135, 1}, {}, "PROCESSOR # 2"},
    {"7033", "7033", false, {kComponents + 180, 2}, {kRequirements + 136, 1}, {}, "PROCESSOR # 3"},
    {"7034", "7034", false, {kComponents + 182, 2}, {kRequirements + 137, 1}, {}, "PROCESSOR # 4"},
    {"7035", "7035", false, {kComponents + 184, 2}, {kRequirements + 138, 1}, {}, "PROCESSOR # 5"},
    {"7036", "7036", false, {kComponents + 186, 2}, {kRequirements + 139, 1}, {}, "PROCESSOR # 6"},
    {"7037", "7037", false, {kComponents + 188, 2}, {kRequirements + 140, 1}, {}, "PROCESSOR # 7"},
    {"7038", "7038", false, {kComponents + 190, 2}, {kRequirements + 141, 1}, {}, "PROCESSOR # 8"},
    {"7039", "7039", false, {kComponents + 192, 2}, {kRequirements + 142, 1}, {}, "PROCESSOR # 9"},
    {"7040", "7040", false, {kComponents + 194, 4}, {}, {}, "UIC+EXT"},
    {"7041", "7041", false, {kComponents + 198, 1}, {kRequirements + 143, 1}, {}, "UFRGT UNIT TYPE"},
    {"710", "710", false, {kComponents + 199, 1}, {kRequirements + 144, 1}, {}, "NHRN PZN"},
    {"711", "711", false, {kComponents + 200, 1}, {kRequirements + 145, 1}, {}, "NHRN CIP"},
    {"712", "712", false, {kComponents + 201, 1}, {kRequirements + 146, 1}, {}, "NHRN CN"},
    {"713", "713", false, {kComponents + 202, 1}, {kRequirements + 147, 1}, {}, "NHRN DRN"},
    {"714", "714", false, {kComponents + 203, 1}, {kRequirements + 148, 1}, {}, "NHRN AIM"},
    {"715", "715", false, {kComponents + 204, 1}, {kRequirements + 149, 1}, {}, "NHRN NDC"},
    {"716", "716", false, {kComponents + 205, 1}, {kRequirements + 150, 1}, {}, "NHRN AIC"},
    {"717", "717", false, {kComponents + 206, 1}, {kRequirements + 151, 1}, {}, "NHRN SRN"},
    {"7230", "7230", false, {kComponents + 207, 2}, {kRequirements + 152, 1}, {}, "CERT # 1"},
    {"7231", "7231", false, {kComponents + 209, 2}, {kRequirements + 153, 1}, {}, "CERT # 2"},
    {"7232", "7232", false, {kComponents + 211, 2}, {kRequirements + 154, 1}, {}, "CERT # 3"},
    {"7233", "7233", false, {kComponents + 213, 2}, {kRequirements + 155, 1}, {}, "CERT # 4"},
    {"7234", "7234", false, {kComponents + 215, 2}, {kRequirements + 156, 1}, {}, "CERT # 5"},
    {"7235", "7235", false, {kComponents + 217, 2}, {kRequirements + 157, 1}, {}, "CERT # 6"},
    {"7236", "7236", false, {kComponents + 219, 2}, {kRequirements + 158, 1}, {}, "CERT # 7"},
    {"7237", "7237", false, {kComponents + 221, 2}, {kRequirements + 159, 1}, {}, "CERT # 8"},
    {"7238", "7238", false, {kComponents + 223, 2}, {kRequirements + 160, 1}, {}, "CERT # 9"},
    {"7239", "7239", false, {kComponents + 225, 2}, {kRequirements + 161, 1}, {}, "CERT # 10"},
    {"7240", "7240", false, {kComponents + 227, 1}, {kRequirements + 162, 1}, {kPatterns + 447, 1}, "PROTOCOL"},
    {"7241", "7241", false, {kComponents + 228, 1}, {kRequirements + 163, 1}, {}, "AIDC MEDIA TYPE"},
    {"7242", "7242", false, {kComponents + 229, 1}, {kRequirements + 164, 1}, {}, "VCN"},
    {"7250", "7250", false, {kComponents + 230, 1}, {kRequirements + 165, 1}, {kPatterns + 453, 1}, "DOB"},
    {"7251", "7251", false, {kComponents + 231, 2}, {kRequirements + 166, 1}, {kPatterns + 455, 1}, "DOB TIME"},
    {"7252", "7252", false, {kComponents + 233, 1}, {kRequirements + 167, 1}, {}, "BIO SEX"},
    {"7253", "7253", false, {kComponents + 234, 1}, {kRequirements + 168, 1}, {kPatterns + 459, 2}, "FAMILY NAME"},
    {"7254", "7254", false, {kComponents + 235, 1}, {kRequirements + 169, 1}, {kPatterns + 463, 2}, "GIVEN NAME"},
    {"7255", "7255", false, {kComponents + 236, 1}, {kRequirements + 170, 1}, {kPatterns + 467, 2}, "SUFFIX"},
    {"7256", "7256", false, {kComponents + 237, 1}, {kRequirements + 171, 1}, {}, "FULL NAME"},
    {"7257", "7257", false, {kComponents + 238, 1}, {kRequirements + 172, 1}, {}, "PERSON ADDR"},
    {"7258", "7258", false, {kComponents + 239, 1}, {kRequirements + 173, 1}, {}, "BIRTH SEQUENCE"},
    {"7259", "7259", false, {kComponents + 240, 1}, {kRequirements + 174, 1}, {kPatterns + 475, 1}, "BABY"},
    {"8001", "8001", false, {kComponents + 241, 5}, {kRequirements + 175, 1}, {}, "DIMENSIONS"},
    {"8002", "8002", false, {kComponents + 246, 1}, {}, {}, "CMT No."},
    {"8003", "8003", false, {kComponents + 247, 3}, {}, {}, "GRAI"},
    {"8004", "8004", false, {kComponents + 250, 1}, {}, {}, "GIAI"},
    {"8005", "8005", false, {kComponents + 251, 1}, {kRequirements + 176, 1}, {}, "PRICE PER UNIT"},
    {"8006", "8006", false, {kComponents + 252, 2}, {}, {kPatterns + 479, 3}, "ITIP"},
    {"8007", "8007", false, {kComponents + 254, 1}, {kRequirements + 177, 1}, {}, "IBAN"},
    {"8008", "8008", false, {kComponents + 255, 4}, {kRequirements + 178, 1}, {}, "PROD TIME"},
    {"8009", "8009", false, {kComponents + 259, 1}, {kRequirements + 179, 1}, {}, "OPTSEN"},
    {"8010", "8010", false, {kComponents + 260, 1}, {}, {}, "CPID"},
    {"8011", "8011", false, {kComponents + 261, 1}, {kRequirements + 180, 1}, {}, "CPID SERIAL"},
    {"8012", "8012", false, {kComponents + 262, 1}, {kRequirements + 181, 1}, {}, "VERSION"},
    {"8013", "8013", false, {kComponents + 263, 1}, {}, {}, "GMN"},
    {"8014", "8014", false, {kComponents + 264, 1}, {kRequirements + 182, 1}, {}, "MUDI"},
    {"8017", "8017", false, {kComponents + 265, 1}, {}, {kPatterns + 494, 1}, "GSRN - PROVIDER"},
    {"8018", "8018", false, {kComponents + 266, 1}, {}, {kPatterns + 495, 1}, "GSRN - RECIPIENT"},
    {"8019", "8019", false, {kComponents + 267, 1}, {kRequirements + 183, 1}, {}, "SRIN"},
    {"8020", "8020", false, {kComponents + 268, 1}, {kRequirements + 184, 1}, {}, "REF No."},
    {"8026", "8026", false, {kComponents + 269, 2}, {kRequirements + 185, 1}, {kPatterns + 500, 3}, "ITIP CONTENT"},
    {"8030", "8030", false, {kComponents + 271, 1}, {kRequirements + 186, 1}, {}, "DIGSIG"},
    {"8040", "8040", false, {kComponents + 272, 1}, {kRequirements + 187, 1}, {}, "IMEI"},
    {"8041", "8041", false, {kComponents + 273, 1}, {kRequirements + 188, 1}, {}, "IMEI2"},
    {"8042", "8042", false, {kComponents + 274, 1}, {kRequirements + 189, 1}, {}, "ESIM"},
    {"8043", "8043", false, {kComponents + 275, 2}, {kRequirements + 190, 1}, {}, "PSIM"},
    {"8110", "8110", false, {kComponents + 277, 1}, {}, {}, ""},
    {"8111", "8111", false, {kComponents + 278, 1}, {kRequirements + 191, 1}, {}, "POINTS"},
    {"8112", "8112", false, {kComponents + 279, 1}, {}, {}, ""},
    {"8200", "8200", false, {kComponents + 280, 1}, {kRequirements + 192, 1}, {}, "PRODUCT URL"},
    {"90", "90", false, {kComponents + 281, 1}, {}, {}, "INTERNAL"},
    {"91", "99", false, {kComponents + 282, 1}, {}, {}, "INTERNAL"},
};

} // namespace

const std::string_view kDictionaryRelease = "gs1/gs1-syntax-dictionary commit ff2eb4b (2026-07-27): the 2026-01-27 release's formats with the updated (03) pairings";

std::span<const Entry> AllAis() { return kEntries; }

} // namespace gs1
