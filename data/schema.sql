-- The shipped database: one statement per table, columns in the order that
-- the field ordinals of "select *" rely on. Portable types only, so that the
-- encrypted local file and the server database are created from this text.

-- Users: login name, stored password, rights text.
CREATE TABLE user_table (
    user_name TEXT,
    user_password TEXT,
    user_qx TEXT
);

-- Decimal places of quantities, money, percentages and volumes: one row.
CREATE TABLE dot_set (
    dot_sl INTEGER,
    dot_je INTEGER,
    dot_bfb INTEGER,
    dot_tj INTEGER
);

-- Unit conversion, one row per direction: hs_sl2 units of hs_dw2 make one hs_dw1.
CREATE TABLE hs_table (
    hs_dw1 TEXT,
    hs_dw2 TEXT,
    hs_sl2 DOUBLE PRECISION
);

-- Raw materials. Field ordinals (ylsx_grid_code) count from ylsx_code = 0.
CREATE TABLE ylsx_table (
    ylsx_code TEXT,
    ylsx_id TEXT,
    ylsx_name TEXT,
    ylsx_bm TEXT,
    ylsx_xh TEXT,
    ylsx_gg TEXT,
    ylsx_cd TEXT,
    ylsx_bz TEXT,
    ylsx_jldw TEXT,
    ylsx_yllb TEXT,
    ylsx_jhdj DOUBLE PRECISION,
    ylsx_kcsx DOUBLE PRECISION,
    ylsx_kcxx DOUBLE PRECISION,
    ylsx_sm TEXT,
    ylsx_zdy1 TEXT,
    ylsx_zdy2 TEXT,
    ylsx_zdy3 TEXT,
    ylsx_zdy4 TEXT,
    ylsx_zdy5 TEXT,
    ylsx_pym TEXT
);

-- Raw-material categories: one row per leaf, carrying its two upper levels.
CREATE TABLE yllb_table (
    yllb_code TEXT,
    yllb_yname TEXT,
    yllb_fname TEXT,
    yllb_name TEXT
);

-- Reference lists offered by the choice lists; records store the name text.
CREATE TABLE dq_table (
    dq_code TEXT,
    dq_id TEXT,
    dq_dname TEXT,
    dq_sname TEXT,
    dq_cname TEXT
);

CREATE TABLE bz_table (
    bz_code TEXT,
    bz_id TEXT,
    bz_name TEXT
);

CREATE TABLE jldw_table (
    jldw_code TEXT,
    jldw_id TEXT,
    jldw_name TEXT
);

CREATE TABLE sccj_table (
    sccj_code TEXT,
    sccj_id TEXT,
    sccj_name TEXT
);

-- One row per storage location; a warehouse exists as the name its
-- locations carry.
CREATE TABLE ckcw_table (
    ckcw_code TEXT,
    ckcw_kname TEXT,
    ckcw_wname TEXT
);

-- Column settings of the region list (columns 2 to 5: region, province,
-- city, area code) and of the location list (columns 2 and 3: warehouse,
-- location); both lists are written by position.
CREATE TABLE dq_grid_set (
    dq_grid_id TEXT,
    dq_grid_name2 TEXT,
    dq_grid_alignment TEXT,
    dq_grid_visible TEXT,
    dq_grid_width INTEGER,
    dq_grid_type TEXT
);

CREATE TABLE ckcw_grid_set (
    ckcw_grid_id TEXT,
    ckcw_grid_name2 TEXT,
    ckcw_grid_alignment TEXT,
    ckcw_grid_visible TEXT,
    ckcw_grid_width INTEGER,
    ckcw_grid_type TEXT
);

-- Column settings of the raw-material list: one row per list column from
-- column 2 on; ylsx_grid_id is the column plus 10.
CREATE TABLE ylsx_grid_set (
    ylsx_grid_id TEXT,
    ylsx_grid_name1 TEXT,
    ylsx_grid_name2 TEXT,
    ylsx_grid_alignment TEXT,
    ylsx_grid_visible TEXT,
    ylsx_grid_width INTEGER,
    ylsx_grid_type TEXT,
    ylsx_grid_code INTEGER,
    ylsx_grid_label INTEGER,
    ylsx_grid_zd TEXT
);

-- Column settings of the raw-material category list: columns 1 to 3.
CREATE TABLE yllb_grid_set (
    yllb_grid_id TEXT,
    yllb_grid_name2 TEXT,
    yllb_grid_alignment TEXT,
    yllb_grid_visible TEXT,
    yllb_grid_width INTEGER,
    yllb_grid_type TEXT
);

-- Products. Field ordinals (cpsx_grid_code) count from cpsx_code = 0; the
-- five standard columns after the pinyin code belong to the formula editor.
CREATE TABLE cpsx_table (
    cpsx_code TEXT,
    cpsx_ID TEXT,
    cpsx_name TEXT,
    cpsx_bm TEXT,
    cpsx_xh TEXT,
    cpsx_gg TEXT,
    cpsx_bz TEXT,
    cpsx_jldw TEXT,
    cpsx_yllb TEXT,
    cpsx_jhdj DOUBLE PRECISION,
    cpsx_kcsx DOUBLE PRECISION,
    cpsx_kcxx DOUBLE PRECISION,
    cpsx_sm TEXT,
    cpsx_zdy1 TEXT,
    cpsx_zdy2 TEXT,
    cpsx_zdy3 TEXT,
    cpsx_zdy4 TEXT,
    cpsx_zdy5 TEXT,
    cpsx_zdy6 TEXT,
    cpsx_pym TEXT,
    cpsx_bztjsl DOUBLE PRECISION,
    cpsx_bzzlsl DOUBLE PRECISION,
    cpsx_bztjdw TEXT,
    cpsx_bzzldw TEXT,
    cpsx_zzgy TEXT
);

-- Product categories: one row per leaf, carrying its two upper levels.
CREATE TABLE cplb_table (
    cplb_code TEXT,
    cplb_yname TEXT,
    cplb_fname TEXT,
    cplb_name TEXT
);

-- Column settings of the product list: one row per list column from
-- column 2 on; cpsx_grid_id is the column plus 10.
CREATE TABLE cpsx_grid_set (
    cpsx_grid_id TEXT,
    cpsx_grid_name1 TEXT,
    cpsx_grid_name2 TEXT,
    cpsx_grid_alignment TEXT,
    cpsx_grid_visible TEXT,
    cpsx_grid_width INTEGER,
    cpsx_grid_type TEXT,
    cpsx_grid_code INTEGER,
    cpsx_grid_label INTEGER,
    cpsx_grid_zd TEXT
);

-- Column settings of the product category list: columns 1 to 3.
CREATE TABLE cplb_grid_set (
    cplb_grid_id TEXT,
    cplb_grid_name2 TEXT,
    cplb_grid_alignment TEXT,
    cplb_grid_visible TEXT,
    cplb_grid_width INTEGER,
    cplb_grid_type TEXT
);

-- Customers and suppliers, one shape: the dialogs address fields by ordinal
-- (kh_grid_code counts from kh_code = 0), so the column order is fixed.
CREATE TABLE kh_table (
    kh_code TEXT,
    kh_id TEXT,
    kh_name TEXT,
    kh_gqlx TEXT,
    kh_pllx TEXT,
    kh_jsfs TEXT,
    kh_addr TEXT,
    kh_yzbm TEXT,
    kh_cz TEXT,
    kh_qh TEXT,
    kh_tele TEXT,
    kh_qyxz TEXT,
    kh_lxr TEXT,
    kh_zw TEXT,
    kh_sex TEXT,
    kh_brithday DATE,
    kh_lxfs TEXT,
    kh_dq TEXT,
    kh_sf TEXT,
    kh_cs TEXT,
    kh_zk DOUBLE PRECISION,
    kh_zdy1 TEXT,
    kh_zdy2 TEXT,
    kh_zdy3 TEXT,
    kh_zdy4 TEXT,
    kh_pym TEXT
);

CREATE TABLE gys_table (
    gys_code TEXT,
    gys_id TEXT,
    gys_name TEXT,
    gys_gqlx TEXT,
    gys_pllx TEXT,
    gys_jsfs TEXT,
    gys_addr TEXT,
    gys_yzbm TEXT,
    gys_cz TEXT,
    gys_qh TEXT,
    gys_tele TEXT,
    gys_qyxz TEXT,
    gys_lxr TEXT,
    gys_zw TEXT,
    gys_sex TEXT,
    gys_brithday DATE,
    gys_lxfs TEXT,
    gys_dq TEXT,
    gys_sf TEXT,
    gys_cs TEXT,
    gys_zdy1 TEXT,
    gys_zdy2 TEXT,
    gys_zdy3 TEXT,
    gys_zdy4 TEXT,
    gys_zdy5 TEXT,
    gys_pym TEXT
);

-- Column settings of the customer and supplier lists: one row per list
-- column from column 2 on; <t>_grid_id is the column plus 10.
CREATE TABLE kh_grid_set (
    kh_grid_id TEXT,
    kh_grid_name1 TEXT,
    kh_grid_name2 TEXT,
    kh_grid_alignment TEXT,
    kh_grid_visible TEXT,
    kh_grid_width INTEGER,
    kh_grid_type TEXT,
    kh_grid_code INTEGER,
    kh_grid_label INTEGER,
    kh_grid_zd TEXT
);

CREATE TABLE gys_grid_set (
    gys_grid_id TEXT,
    gys_grid_name1 TEXT,
    gys_grid_name2 TEXT,
    gys_grid_alignment TEXT,
    gys_grid_visible TEXT,
    gys_grid_width INTEGER,
    gys_grid_type TEXT,
    gys_grid_code INTEGER,
    gys_grid_label INTEGER,
    gys_grid_zd TEXT
);

-- Formula lines: one row per raw material of a product's formula, in the
-- order the field ordinals of cppf_grid_code count (cppf_code = 0). The
-- material values are copies taken when the line was picked; the cost
-- price starts at 0 for a new line.

-- Styles of the style catalogue: size styles of "方形" with their
-- dimensions, volume styles with their volume, unit and picture path.
CREATE TABLE sc_ysmc_table (
    sc_ysmc_code TEXT,
    sc_ysmc_name TEXT,
    sc_ysmc_l DOUBLE PRECISION,
    sc_ysmc_w DOUBLE PRECISION,
    sc_ysmc_h DOUBLE PRECISION,
    sc_ysmc_tj DOUBLE PRECISION,
    sc_ysmc_dw TEXT,
    sc_ysmc_path TEXT,
    sc_ysmc_sslb TEXT
);
CREATE UNIQUE INDEX sc_ysmc_name_unique ON sc_ysmc_table (sc_ysmc_name);

-- Production order headers: one row per order, the placeholder of an order
-- being entered (scd_zt '0') or a saved order ('1').
CREATE TABLE scd_table (
    scd_code TEXT,
    scd_dh TEXT,
    scd_scrq DATE,
    scd_zdr TEXT,
    scd_zdrq DATE,
    scd_cpid TEXT,
    scd_cpmc TEXT,
    scd_cpcode TEXT,
    scd_sccj TEXT,
    scd_sm TEXT,
    scd_tjhj DOUBLE PRECISION,
    scd_tjdw TEXT,
    scd_zlhj DOUBLE PRECISION,
    scd_zldw TEXT,
    scd_ylzlhj DOUBLE PRECISION,
    scd_ylzldw TEXT,
    scd_zzgy TEXT,
    scd_zt TEXT,
    scd_ver INTEGER DEFAULT 0
);

-- Two stations never hold the same order number.
CREATE UNIQUE INDEX scd_dh_unique ON scd_table (scd_dh);

-- The production tasks of an order, owned through scd_mx_sscode.
CREATE TABLE scd_mx_table (
    scd_mx_code TEXT,
    scd_mx_dh TEXT,
    scd_mx_scrq DATE,
    scd_mx_zdr TEXT,
    scd_mx_zdrq DATE,
    scd_mx_cpid TEXT,
    scd_mx_cpmc TEXT,
    scd_mx_cpcode TEXT,
    scd_mx_sccj TEXT,
    scd_mx_sm TEXT,
    scd_mx_yslb TEXT,
    scd_mx_ysmc TEXT,
    scd_mx_khmc TEXT,
    scd_mx_sl DOUBLE PRECISION,
    scd_mx_cd DOUBLE PRECISION,
    scd_mx_kd DOUBLE PRECISION,
    scd_mx_gd DOUBLE PRECISION,
    scd_mx_tj DOUBLE PRECISION,
    scd_mx_tjhj DOUBLE PRECISION,
    scd_mx_tjdw TEXT,
    scd_mx_zl DOUBLE PRECISION,
    scd_mx_zlhj DOUBLE PRECISION,
    scd_mx_zldw TEXT,
    scd_mx_sscode TEXT
);

-- The raw materials an order consumes, owned through scd_pf_sscode.
CREATE TABLE scd_pf_table (
    scd_pf_code TEXT,
    scd_pf_dh TEXT,
    scd_pf_scrq DATE,
    scd_pf_zdr TEXT,
    scd_pf_zdrq DATE,
    scd_pf_cpid TEXT,
    scd_pf_cpmc TEXT,
    scd_pf_sccj TEXT,
    scd_pf_sm TEXT,
    scd_pf_xuhao TEXT,
    scd_pf_ylid TEXT,
    scd_pf_ylmc TEXT,
    scd_pf_bm TEXT,
    scd_pf_bfb DOUBLE PRECISION,
    scd_pf_yl DOUBLE PRECISION,
    scd_pf_jldw TEXT,
    scd_pf_xh TEXT,
    scd_pf_gg TEXT,
    scd_pf_cd TEXT,
    scd_pf_sscode TEXT,
    scd_pf_bzyl DOUBLE PRECISION,
    scd_pf_bzjldw TEXT,
    scd_pf_yldj DOUBLE PRECISION,
    scd_pf_djdw TEXT,
    scd_pf_cbje DOUBLE PRECISION
);

-- Column settings of the order windows' task grid (columns 2 to 14, by
-- position) and raw-material grid (found by caption).
CREATE TABLE sc_tx_grid_set (
    sc_tx_grid_id TEXT,
    sc_tx_grid_name2 TEXT,
    sc_tx_grid_alignment TEXT,
    sc_tx_grid_visible TEXT,
    sc_tx_grid_width INTEGER,
    sc_tx_grid_type TEXT
);

CREATE TABLE sc_pf_grid_set (
    sc_pf_grid_id TEXT,
    sc_pf_grid_name2 TEXT,
    sc_pf_grid_alignment TEXT,
    sc_pf_grid_visible TEXT,
    sc_pf_grid_width INTEGER,
    sc_pf_grid_type TEXT
);

-- Formula lines: one row per raw material of a product's formula, in the
-- order the field ordinals of cppf_grid_code count (cppf_code = 0). The
-- material values are copies taken when the line was picked; the cost
-- price starts at 0 for a new line.
CREATE TABLE cppf_table (
    cppf_code TEXT,
    cppf_num TEXT,
    cppf_ID TEXT,
    cppf_name TEXT,
    cppf_bm TEXT,
    cppf_ylyl DOUBLE PRECISION,
    cppf_xh TEXT,
    cppf_gg TEXT,
    cppf_cd TEXT,
    cppf_bz TEXT,
    cppf_jldw TEXT,
    cppf_yllb TEXT,
    cppf_sm TEXT,
    cppf_sscp TEXT,
    cppf_cbdj DOUBLE PRECISION DEFAULT 0
);

-- Column settings of the formula editor's grid: one row per column from
-- column 2 on; cppf_grid_code is the field's ordinal in cppf_table.
CREATE TABLE cppf_grid_set (
    cppf_grid_id TEXT,
    cppf_grid_name2 TEXT,
    cppf_grid_alignment TEXT,
    cppf_grid_visible TEXT,
    cppf_grid_width INTEGER,
    cppf_grid_type TEXT,
    cppf_grid_code INTEGER,
    cppf_grid_zd TEXT
);

-- Sample records: one row per sample piece handed to a customer. The column
-- order is part of the format: ybjl_grid_code names a field by its ordinal.
-- ybjl_khcode holds a kh_code by value only; ybjl_khid and ybjl_khmc are
-- copies taken at the save.
CREATE TABLE ybjl_table (
    ybjl_code TEXT,
    ybjl_khcode TEXT,
    ybjl_ybmc TEXT,
    ybjl_fcrq DATE,
    ybjl_khid TEXT,
    ybjl_khmc TEXT,
    ybjl_fcfs TEXT,
    ybjl_sl DOUBLE PRECISION,
    ybjl_yjjg DOUBLE PRECISION,
    ybjl_xsjg DOUBLE PRECISION,
    ybjl_fhrq DATE,
    ybjl_sffh TEXT,
    ybjl_sm TEXT,
    ybjl_zdy1 TEXT,
    ybjl_zdy2 TEXT,
    ybjl_zdy3 TEXT,
    ybjl_zdy4 TEXT,
    ybjl_zdy5 TEXT
);

CREATE TABLE ybjl_grid_set (
    ybjl_grid_id TEXT,
    ybjl_grid_name1 TEXT,
    ybjl_grid_name2 TEXT,
    ybjl_grid_alignment TEXT,
    ybjl_grid_visible TEXT,
    ybjl_grid_width INTEGER,
    ybjl_grid_type TEXT,
    ybjl_grid_code INTEGER,
    ybjl_grid_label INTEGER,
    ybjl_grid_zd TEXT
);

-- Purchase receipt headers: the placeholder of a receipt being entered
-- (cgrk_sfqd '0') or a saved receipt ('1').
CREATE TABLE cgrk_table (
    cgrk_code TEXT,
    cgrk_id TEXT,
    cgrk_cgrq DATE,
    cgrk_cgy TEXT,
    cgrk_zdrq DATE,
    cgrk_gysid TEXT,
    cgrk_gysmc TEXT,
    cgrk_jsfs TEXT,
    cgrk_je DOUBLE PRECISION,
    cgrk_sfqd TEXT
);

-- Two stations never hold the same receipt number.
CREATE UNIQUE INDEX cgrk_id_unique ON cgrk_table (cgrk_id);

-- The lines of saved receipts: the header copies, then one column per row
-- of ls_cgrk_grid_set (its ls_cgrk_grid_zd).
CREATE TABLE cgrk_mx_table (
    cgrk_mx_id TEXT,
    cgrk_mx_cgrq DATE,
    cgrk_mx_cgy TEXT,
    cgrk_mx_zdrq DATE,
    cgrk_mx_gysid TEXT,
    cgrk_mx_gysmc TEXT,
    cgrk_mx_jsfs TEXT,
    cgrk_mx_ylid TEXT,
    cgrk_mx_ylmc TEXT,
    cgrk_mx_bm TEXT,
    cgrk_mx_xh TEXT,
    cgrk_mx_gg TEXT,
    cgrk_mx_cd TEXT,
    cgrk_mx_bz TEXT,
    cgrk_mx_jldw TEXT,
    cgrk_mx_yllb TEXT,
    cgrk_mx_ph TEXT,
    cgrk_mx_sl DOUBLE PRECISION,
    cgrk_mx_grdj DOUBLE PRECISION,
    cgrk_mx_je DOUBLE PRECISION,
    cgrk_mx_ck TEXT,
    cgrk_mx_cw TEXT,
    cgrk_mx_zdy1 TEXT,
    cgrk_mx_zdy2 TEXT,
    cgrk_mx_zdy3 TEXT
);

-- The working rows of receipt lines while a receipt is entered; the field
-- ordinals are what ls_cgrk_grid_code counts (ls_cgrk_code = 0).
CREATE TABLE ls_cgrk_table (
    ls_cgrk_code TEXT,
    ls_cgrk_id TEXT,
    ls_cgrk_ylmc TEXT,
    ls_cgrk_bm TEXT,
    ls_cgrk_xh TEXT,
    ls_cgrk_gg TEXT,
    ls_cgrk_cd TEXT,
    ls_cgrk_bz TEXT,
    ls_cgrk_jldw TEXT,
    ls_cgrk_yllb TEXT,
    ls_cgrk_ph TEXT,
    ls_cgrk_sl DOUBLE PRECISION,
    ls_cgrk_grdj DOUBLE PRECISION,
    ls_cgrk_je DOUBLE PRECISION,
    ls_cgrk_ck TEXT,
    ls_cgrk_cw TEXT,
    ls_cgrk_zdy1 TEXT,
    ls_cgrk_zdy2 TEXT,
    ls_cgrk_zdy3 TEXT
);

-- Column settings of the receipt line grid and its line dialogs.
CREATE TABLE ls_cgrk_grid_set (
    ls_cgrk_grid_id TEXT,
    ls_cgrk_grid_name1 TEXT,
    ls_cgrk_grid_name2 TEXT,
    ls_cgrk_grid_alignment TEXT,
    ls_cgrk_grid_visible TEXT,
    ls_cgrk_grid_width INTEGER,
    ls_cgrk_grid_type TEXT,
    ls_cgrk_grid_code INTEGER,
    ls_cgrk_grid_label INTEGER,
    ls_cgrk_grid_zd TEXT
);

-- Style categories of the style catalogue; the built-in "方形" has no row.
-- Styles belong to a category by its name.
CREATE TABLE sc_yslb_table (
    sc_yslb_code TEXT,
    sc_yslb_name TEXT
);
CREATE UNIQUE INDEX sc_yslb_name_unique ON sc_yslb_table (sc_yslb_name);

-- Column settings of the usage summary list (columns 2 to 10, by position).
CREATE TABLE ylsytj_grid_set (
    ylsytj_grid_id TEXT,
    ylsytj_grid_name1 TEXT,
    ylsytj_grid_name2 TEXT,
    ylsytj_grid_alignment TEXT,
    ylsytj_grid_visible TEXT,
    ylsytj_grid_width INTEGER,
    ylsytj_grid_type TEXT
);

-- Column settings of the usage detail list; ylsymxtj_grid_zd names a
-- column of scd_pf_table.
CREATE TABLE ylsymxtj_grid_set (
    ylsymxtj_grid_id TEXT,
    ylsymxtj_grid_name1 TEXT,
    ylsymxtj_grid_name2 TEXT,
    ylsymxtj_grid_alignment TEXT,
    ylsymxtj_grid_visible TEXT,
    ylsymxtj_grid_width INTEGER,
    ylsymxtj_grid_type TEXT,
    ylsymxtj_grid_zd TEXT
);
-- Column settings of the production task query list; its fields are
-- columns of scd_mx_table.
CREATE TABLE scdcx_grid_set (
    scdcx_grid_id TEXT,
    scdcx_grid_name1 TEXT,
    scdcx_grid_name2 TEXT,
    scdcx_grid_alignment TEXT,
    scdcx_grid_visible TEXT,
    scdcx_grid_width INTEGER,
    scdcx_grid_type TEXT,
    scdcx_grid_zd TEXT
);

-- What the windows find rows by. A database made before an index was
-- added here gets it when the program starts (IF NOT EXISTS on both engines).
-- Record codes: every list and dialog opens a row by its code.
CREATE INDEX IF NOT EXISTS ylsx_code_index ON ylsx_table (ylsx_code);
CREATE INDEX IF NOT EXISTS yllb_code_index ON yllb_table (yllb_code);
CREATE INDEX IF NOT EXISTS dq_code_index ON dq_table (dq_code);
CREATE INDEX IF NOT EXISTS bz_code_index ON bz_table (bz_code);
CREATE INDEX IF NOT EXISTS jldw_code_index ON jldw_table (jldw_code);
CREATE INDEX IF NOT EXISTS sccj_code_index ON sccj_table (sccj_code);
CREATE INDEX IF NOT EXISTS ckcw_code_index ON ckcw_table (ckcw_code);
CREATE INDEX IF NOT EXISTS cpsx_code_index ON cpsx_table (cpsx_code);
CREATE INDEX IF NOT EXISTS cplb_code_index ON cplb_table (cplb_code);
CREATE INDEX IF NOT EXISTS kh_code_index ON kh_table (kh_code);
CREATE INDEX IF NOT EXISTS gys_code_index ON gys_table (gys_code);
CREATE INDEX IF NOT EXISTS sc_ysmc_code_index ON sc_ysmc_table (sc_ysmc_code);
CREATE INDEX IF NOT EXISTS scd_code_index ON scd_table (scd_code);
CREATE INDEX IF NOT EXISTS scd_mx_code_index ON scd_mx_table (scd_mx_code);
CREATE INDEX IF NOT EXISTS scd_pf_code_index ON scd_pf_table (scd_pf_code);
CREATE INDEX IF NOT EXISTS cppf_code_index ON cppf_table (cppf_code);
CREATE INDEX IF NOT EXISTS ybjl_code_index ON ybjl_table (ybjl_code);
CREATE INDEX IF NOT EXISTS cgrk_code_index ON cgrk_table (cgrk_code);
CREATE INDEX IF NOT EXISTS ls_cgrk_code_index ON ls_cgrk_table (ls_cgrk_code);
CREATE INDEX IF NOT EXISTS sc_yslb_code_index ON sc_yslb_table (sc_yslb_code);
-- Lines by their owner: an order's tasks and materials, a formula's lines,
-- a receipt's lines.
CREATE INDEX IF NOT EXISTS scd_mx_sscode_index ON scd_mx_table (scd_mx_sscode);
CREATE INDEX IF NOT EXISTS scd_pf_sscode_index ON scd_pf_table (scd_pf_sscode);
CREATE INDEX IF NOT EXISTS cppf_sscp_index ON cppf_table (cppf_sscp);
CREATE INDEX IF NOT EXISTS cgrk_mx_id_index ON cgrk_mx_table (cgrk_mx_id);
-- Order numbers of tasks and materials.
CREATE INDEX IF NOT EXISTS scd_mx_dh_index ON scd_mx_table (scd_mx_dh);
CREATE INDEX IF NOT EXISTS scd_pf_dh_index ON scd_pf_table (scd_pf_dh);
-- Production dates: the task query and the usage statistics take a range.
CREATE INDEX IF NOT EXISTS scd_mx_scrq_index ON scd_mx_table (scd_mx_scrq);
CREATE INDEX IF NOT EXISTS scd_pf_scrq_index ON scd_pf_table (scd_pf_scrq);
