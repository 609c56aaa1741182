// Control ids of TPageSizeForm, TPlotterErrForm and TAddSettingForm, named after their controls.
#pragma once

#define IDD_TPageSizeForm 220
#define IDC_PageSizeMemo1 2201
#define IDC_PageSizeLabel1 2202
#define IDC_PageSizeLabel2 2203
#define IDC_PageSizeLabel3 2204
#define IDC_PageSizeOKBitBtn 2205
#define IDC_PageSizeCloseBitBtn 2206

#define IDD_TPlotterErrForm 230
#define IDC_PlotterErrLabel1 2301
#define IDC_PlotterErrLabel2 2302
#define IDC_PlotterErrLabel3 2303
#define IDC_PlotterErrLabel4 2304
#define IDC_PlotterErrLabel5 2305
#define IDC_PlotterErrListBox1 2306
#define IDC_PlotterErrButton1 2307

#define IDD_TAddSettingForm 240
#define IDC_PloterGroupBox 2401
#define IDC_PloterMemo 2402
#define IDC_ScaleCheckGroupBox 2403
#define IDC_ScaleCheckMemo 2404
#define IDC_ScaleSetGroupBox 2405
#define IDC_ScaleSetMemo 2406
#define IDC_AddSettingOkBitBtn 2407
#define IDC_AddSettingCancelBitBtn 2408
